/*
 * Reads, writes and measures one map group while keeping one lock on its active map. RestoreFrom
 * builds every map from the group record, sends all but the last to their cache files and makes
 * the last active through SwitchTo, which moves the group's lock. SaveTo writes the group's head,
 * then each map's own record in list order. Size adds up record lengths and memory estimates
 * without locking any map or reading a cache file.
 */
#include "model/CMapGroup.h"

#include "core/CGameFootprint.h"
#include "core/CGameLimits.h"
#include "core/CIdMaker.h"
#include "core/CInputStream.h"
#include "core/COutputStream.h"
#include "core/CRecordReader.h"
#include "model/CMap.h"
#include "model/CModelTrace.h"

#include <utility>

namespace {

constexpr std::int16_t kGroupVersion = 1;
// Version, frozen flag, map count.
constexpr std::int64_t kRecordHead = 2 + 2 + 2;

} // namespace

CMapGroup::CMapGroup() : maps_(std::make_unique<CVector<CMap>>())
{
}

CMapGroup::~CMapGroup() = default;

void CMapGroup::Constructor(const std::string& id)
{
    id_ = id;
}

std::shared_ptr<CMap> CMapGroup::MapById(const std::string& id) const
{
    // SearchById gives the map's position counting from 1, and 0 when no map has the id.
    if (const int found = SearchById(*maps_, id); found != 0) {
        return maps_->Item(found);
    }
    CModelTrace::Note("MapById", "CMapGroup", {"Map Not Found Id = " + id});
    return nullptr;
}

void CMapGroup::SwitchTo(const std::shared_ptr<CMap>& map)
{
    if (map == activeMap_) {
        return;
    }
    // The new map is locked before the old one is given back, so that a lock that fails
    // leaves the group exactly as it was.
    if (map) {
        map->AquireLock();
    }
    const auto previous = std::exchange(activeMap_, map);
    if (previous) {
        previous->ReleaseLock();
    }
}

void CMapGroup::SaveTo(COutputStream& stream) const
{
    const std::int16_t mapCount =
        CGameLimits::RecordCount(CGameLimits::List::MapsOfGroup, maps_->Count(), "", "CMapGroup.SaveTo");
    stream.WriteInteger(kGroupVersion);
    stream.WriteBoolean(frozen_);
    stream.WriteInteger(mapCount);
    for (const auto& map : *maps_) {
        map->SaveTo(stream);
    }
}

CGameSize CMapGroup::Size() const
{
    // The group's id is in the game record, before the group's own.
    CGameSize size{1, maps_->Count(), COutputStream::SmallStringLength(id_) + kRecordHead,
                   CGameFootprint::GroupBytes(1) + CGameFootprint::TextBytes(id_)};
    for (int i = 1; i <= maps_->Count(); ++i) {
        const auto& map = maps_->Item(i);
        size.recordBytes += map->RecordLength();
        // Only the last map, the newest, counts as shown: with three maps, only i == 3 adds its
        // units' and arrows' memory.
        size.openBytes += map->OpenBytes(i == maps_->Count());
    }
    return size;
}

CGameSize CMapGroup::GrowthOf(const std::string& id, const CMap& shown)
{
    // The group's id is in the game record, before the group's own.
    return {1, 1, COutputStream::SmallStringLength(id) + kRecordHead + shown.RecordLength(),
            CGameFootprint::GroupBytes(1) + CGameFootprint::TextBytes(id) + shown.OpenBytes(true)};
}

void CMapGroup::RestoreFrom(CInputStream& stream, const CVector<IToken>& tokens, const CRecordTokens& table)
{
    CRecordReader reader(stream, "CMapGroup.RestoreFrom");
    reader.ReadVersion("group", kGroupVersion, kGroupVersion);
    const bool frozen = reader.ReadBoolean();
    const std::int16_t mapCount = reader.ReadInteger();
    // A group of no maps is refused, since the last map read must become active.
    if (mapCount < 1) {
        reader.Fail("a map group holds no map");
    }
    reader.RequireRoomFor(mapCount, CGameLimits::kMinMapRecord, "maps");
    // The maps are built in a list of their own and only replace maps_ once every record has been
    // read, so a malformed record leaves the group's maps and active map as they were.
    auto maps = std::make_unique<CVector<CMap>>();
    for (int i = 1; i <= mapCount; ++i) {
        auto map = std::make_shared<CMap>();
        map->Constructor(CIdMaker().GenerateId(), id_);
        map->RestoreFrom(stream, tokens, table);
        // With three maps, maps 1 and 2 go to their cache files at once, and map 3 stays in memory
        // to take the group's lock.
        if (i < mapCount) {
            map->Shelve();
        }
        maps->AddItem(std::move(map));
    }
    frozen_ = frozen;
    maps_ = std::move(maps);
    activeMap_.reset();
    SwitchTo(maps_->Item(maps_->Count()));
}
