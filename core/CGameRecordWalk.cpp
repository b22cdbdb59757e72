/*
 * Walks a game record without building anything, to learn the game's size as CGameLimits counts
 * it. A Walker reads each entry in the order the game reader does, through a CRecordReader. Before
 * it steps through any list, it checks the list's count against the least bytes its entries take.
 * It then adds to a CGameFootprint the memory an open would keep. Walk wraps the walk in
 * OffsetKept, so the stream's offset comes back even when a read raises. An unknown unit token
 * stops every loop above it.
 */
#include "core/CGameRecordWalk.h"

#include "core/CGameFootprint.h"
#include "core/CIdMaker.h"
#include "core/CInputStream.h"
#include "core/CRecordReader.h"
#include "core/CRecordTokens.h"

#include <algorithm>

namespace {

// The length of the id an open gives a unit whose token keeps none, and a group of an older
// record: its memory is all the walk counts of it.
const std::string kMadeId(CIdMaker::kIdLength, '0');

class Walker {
public:
    // The footprint is given the source and the stream's whole size.
    Walker(CInputStream& record, const CRecordTokens& tokens, const char* source)
        : record_(record), reader_(record, source), tokens_(tokens), footprint_(source, record.Size())
    {
    }

    CGameRecordWalk::Result Game()
    {
        // The record's length is the distance from here to the offset at the end of the walk.
        const std::int32_t start = record_.Offset();
        // Version 2 lists map groups, each with an id; version 1 lists its maps flat and is split
        // into groups here.
        const std::int16_t version = reader_.ReadVersion("game", 1, 2);
        for (int text = 0; text < 3; ++text) {
            reader_.ReadSmallString(); // id, name, remarks
        }
        std::int64_t groups = 0;
        if (version == 2) {
            groups = reader_.ReadInteger();
            // An Integer count of zero or a negative one is refused.
            if (groups < 1) {
                reader_.Fail("the game holds no map group");
            }
            // The least group entry is 1+2+2+2+12 = 19 bytes, so 1000 groups need at least 19000
            // bytes left in the record before any is walked.
            reader_.RequireRoomFor(groups, CGameLimits::kMinGroupEntry, "map groups");
            footprint_.AddGroups(groups);
            // Once a unit's token is unknown, the record's position is inside that unit, so
            // nothing after it can be read.
            for (int i = 0; i < groups && !unknownToken_; ++i) {
                // The group's id is the small string in front of its group record.
                footprint_.AddText(reader_.ReadSmallString());
                Group();
            }
        } else {
            const int maps = reader_.ReadInteger();
            if (maps < 1) {
                reader_.Fail("the game holds no map");
            }
            reader_.RequireRoomFor(maps, CGameLimits::kMinMapRecord, "maps");
            groups = CGameRecordWalk::OlderRecordGroups(maps);
            footprint_.AddGroups(groups);
            // An older record has no group ids, so the open makes each one a 32-character id; only
            // its memory is counted.
            footprint_.AddTexts(groups * CGameFootprint::TextBytes(kMadeId));
            footprint_.AddMaps(maps);
            for (int i = 1; i <= maps && !unknownToken_; ++i) {
                // A map is shown when it is the last of its group. With 250 maps, maps 99, 199 and
                // 250 are shown.
                Map(i == maps ||
                    CGameRecordWalk::OlderRecordGroupOf(i + 1, maps) != CGameRecordWalk::OlderRecordGroupOf(i, maps));
            }
        }
        return {{groups, footprint_.Maps(), record_.Offset() - start, footprint_.Bytes()}, unknownToken_};
    }

private:
    void Group()
    {
        reader_.ReadVersion("group", 1, 1);
        reader_.ReadBoolean(); // frozen
        // The count is an Integer, so a group states at most 32767 maps.
        const std::int16_t maps = reader_.ReadInteger();
        if (maps < 1) {
            reader_.Fail("a map group holds no map");
        }
        reader_.RequireRoomFor(maps, CGameLimits::kMinMapRecord, "maps");
        footprint_.AddMaps(maps);
        for (int i = 1; i <= maps && !unknownToken_; ++i) {
            // Only a group's last map is shown.
            Map(i == maps);
        }
    }

    // A map its group does not show keeps its units and arrows in its cache file.
    void Map(bool shown)
    {
        reader_.ReadVersion("map", 1, 1);
        const std::string name = reader_.ReadSmallString();
        const std::string remarks = reader_.ReadSmallString();
        const std::string text = reader_.ReadString();
        reader_.ReadBoolean(); // frozen
        // Every map's name, remarks and text count, whether or not it is shown.
        for (const std::string* read : {&name, &remarks, &text}) {
            footprint_.AddText(*read);
        }
        std::int64_t items = Units();
        if (unknownToken_) {
            return;
        }
        items += Arrows();
        if (!shown) {
            // A map that is not shown keeps its units and arrows out of memory, so their counted
            // bytes come off again. Its texts stay counted.
            footprint_.TakeOff(items);
        }
    }

    // The memory the units take, with their texts.
    std::int64_t Units()
    {
        const std::int16_t count = reader_.ReadInteger();
        reader_.RequireRoomFor(count, CGameLimits::kMinUnitEntry, "units");
        // A count of zero or below adds nothing.
        if (count <= 0) {
            return 0;
        }
        footprint_.AddUnits(count);
        std::int64_t bytes = CGameFootprint::UnitBytes(count);
        for (int i = 0; i < count; ++i) {
            const std::int16_t index = reader_.ReadInteger();
            std::string id = reader_.ReadSmallString();
            // The unit is looked up by the token index and id read before it. When the table lacks
            // it, the id is kept and the bytes counted so far are returned.
            const auto position = tokens_.Find(index, id);
            if (!position) {
                unknownToken_ = std::move(id);
                return bytes;
            }
            bytes += Unit(tokens_.At(*position));
        }
        return bytes;
    }

    std::int64_t Unit(const CRecordTokens::Token& token)
    {
        const std::int16_t version = reader_.ReadVersion("unit", 1, 2);
        // A token that keeps no unit ids stores none in the record; the open makes a 32-character
        // one, counted as kMadeId.
        std::int64_t texts = CGameFootprint::TextBytes(token.KeepsUnitIds ? reader_.ReadSmallString() : kMadeId);
        reader_.ReadLong(); // x
        reader_.ReadLong(); // y
        for (int text = 0; text < 2; ++text) {
            texts += CGameFootprint::TextBytes(reader_.ReadSmallString()); // caption, data
        }
        // Only version 2 stores whether the unit moved.
        if (version == 2) {
            reader_.ReadBoolean(); // moved
        }
        // The texts are both added to the footprint and returned, so Map can take them off for a
        // map that is not shown.
        footprint_.AddTexts(texts);
        return texts;
    }

    // The memory the arrows take, with their ids.
    std::int64_t Arrows()
    {
        const std::int16_t count = reader_.ReadInteger();
        // The least arrow record is 2+1+20 = 23 bytes.
        reader_.RequireRoomFor(count, CGameLimits::kMinArrowRecord, "arrows");
        if (count <= 0) {
            return 0;
        }
        footprint_.AddArrows(count);
        std::int64_t bytes = CGameFootprint::ArrowBytes(count);
        for (int i = 0; i < count; ++i) {
            reader_.ReadVersion("arrow", 1, 1);
            const std::string id = reader_.ReadSmallString();
            // The five Longs take 4 bytes each, 20 in all, and are checked before they are read.
            reader_.RequireRoomFor(5, 4, "coordinates and colour");
            for (int value = 0; value < 5; ++value) {
                reader_.ReadLong();
            }
            footprint_.AddText(id);
            bytes += CGameFootprint::TextBytes(id);
        }
        return bytes;
    }

    CInputStream& record_;
    CRecordReader reader_;
    const CRecordTokens& tokens_;
    CGameFootprint footprint_;
    // Set at the first unit whose token the table lacks, and never cleared.
    std::optional<std::string> unknownToken_;
};

// Puts the stream back where the walk found it, however the walk ends.
class OffsetKept {
public:
    explicit OffsetKept(CInputStream& stream) : stream_(stream), offset_(stream.Offset()) {}
    // This runs on every exit from Walk, including when the reader raises.
    ~OffsetKept() { stream_.SetOffset(offset_); }
    OffsetKept(const OffsetKept&) = delete;
    OffsetKept& operator=(const OffsetKept&) = delete;

private:
    CInputStream& stream_;
    std::int32_t offset_;
};

} // namespace

CGameRecordWalk::Result CGameRecordWalk::Walk(CInputStream& record, const CRecordTokens& tokens, const char* source)
{
    // Made before the walk, so it is destroyed after the walk and puts the offset back last.
    const OffsetKept kept(record);
    return Walker(record, tokens, source).Game();
}

int CGameRecordWalk::OlderRecordGroups(int maps)
{
    // 149 maps make one group, 150 to 249 make two, and 250 makes (250-150)/100+2 = 3.
    return maps < 150 ? 1 : (maps - 150) / 100 + 2;
}

int CGameRecordWalk::OlderRecordGroupOf(int map, int maps)
{
    // The last group takes every map past it. With 250 maps, map 99 is in group 1, map 100 in
    // group 2, and map 250 is in min(3, 3) = 3.
    return std::min(map / 100 + 1, OlderRecordGroups(maps));
}
