#include "core/CStartingGameCheck.h"

#include "core/CGameFootprint.h"
#include "core/CGameLimits.h"
#include "core/CInputStream.h"
#include "core/CRecordReader.h"
#include "core/CZlib.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/text/TextCodec.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

namespace {

constexpr std::string_view kSignature = "QX01";
constexpr const char* kSource = "CStartingGameCheck.Check";
using Token = CStartingGameCheck::Token;

// Walks the game record, finding each unit's token by the game reader's rules: the stored
// index when the token there has the stored id, else the id, else "NEINF" for the retired
// "CHBBD". Gives the id of the first unit whose token the module lacks, or nothing.
class RecordWalk {
public:
    RecordWalk(CInputStream& record, const std::vector<Token>& tokens)
        : record_(record), tokens_(tokens), footprint_(kSource, record.Size())
    {
        for (std::size_t i = 0; i < tokens.size(); ++i) {
            byId_.try_emplace(tokens[i].Id, i);
        }
    }

    std::optional<std::string> Game()
    {
        const std::int16_t version = reader_.ReadVersion("game", 1, 2);
        for (int text = 0; text < 3; ++text) {
            reader_.ReadSmallString(); // id, name, remarks
        }
        const std::int16_t count = reader_.ReadInteger();
        if (count < 1) {
            reader_.Fail(version == 2 ? "the game holds no map group" : "the game holds no map");
        }
        reader_.RequireRoomFor(count, version == 2 ? CGameLimits::kMinGroupEntry : CGameLimits::kMinMapRecord,
                               version == 2 ? "map groups" : "maps");
        if (version == 1) {
            footprint_.AddMaps(count);
        }
        for (int i = 0; i < count && !missing_; ++i) {
            if (version == 2) {
                reader_.ReadSmallString(); // the group's id
                Group();
            } else {
                Map();
            }
        }
        if (!missing_) {
            reader_.RequireEnd("bytes follow the end of the game");
        }
        return missing_;
    }

private:
    void Group()
    {
        reader_.ReadVersion("group", 1, 1);
        reader_.ReadBoolean();
        const std::int16_t maps = reader_.ReadInteger();
        if (maps < 1) {
            reader_.Fail("a map group holds no map");
        }
        reader_.RequireRoomFor(maps, CGameLimits::kMinMapRecord, "maps");
        footprint_.AddMaps(maps);
        for (int i = 0; i < maps && !missing_; ++i) {
            Map();
        }
    }

    void Map()
    {
        reader_.ReadVersion("map", 1, 1);
        reader_.ReadSmallString();
        reader_.ReadSmallString();
        reader_.ReadString();
        reader_.ReadBoolean();
        const std::int16_t units = reader_.ReadInteger();
        reader_.RequireRoomFor(units, CGameLimits::kMinUnitEntry, "units");
        for (int i = 0; i < units; ++i) {
            const std::int16_t index = reader_.ReadInteger();
            std::string id = reader_.ReadSmallString();
            const Token* token = Find(index, id);
            if (!token) {
                missing_ = std::move(id);
                return;
            }
            Unit(*token);
        }
        const std::int16_t arrows = reader_.ReadInteger();
        reader_.RequireRoomFor(arrows, CGameLimits::kMinArrowRecord, "arrows");
        for (int i = 0; i < arrows; ++i) {
            reader_.ReadVersion("arrow", 1, 1);
            reader_.ReadSmallString();
            for (int value = 0; value < 5; ++value) {
                reader_.ReadLong();
            }
        }
    }

    void Unit(const Token& token)
    {
        const std::int16_t version = reader_.ReadVersion("unit", 1, 2);
        if (token.KeepsUnitIds) {
            reader_.ReadSmallString();
        }
        reader_.ReadLong();
        reader_.ReadLong();
        reader_.ReadSmallString();
        reader_.ReadSmallString();
        if (version == 2) {
            reader_.ReadBoolean();
        }
    }

    const Token* Find(std::int16_t index, const std::string& id) const
    {
        if (index >= 1 && static_cast<std::size_t>(index) <= tokens_.size() &&
            tokens_[static_cast<std::size_t>(index - 1)].Id == id) {
            return &tokens_[static_cast<std::size_t>(index - 1)];
        }
        for (const std::string& wanted : {id, std::string(id == "CHBBD" ? "NEINF" : "")}) {
            if (const auto found = byId_.find(wanted); !wanted.empty() && found != byId_.end()) {
                return &tokens_[found->second];
            }
        }
        return nullptr;
    }

    CInputStream& record_;
    CRecordReader reader_{record_, kSource};
    const std::vector<Token>& tokens_;
    std::unordered_map<std::string, std::size_t> byId_;
    std::optional<std::string> missing_;
    // The maps in all, counted as an open counts them.
    CGameFootprint footprint_;
};

} // namespace

std::optional<CStartingGameCheck::Fault> CStartingGameCheck::Check(std::span<const std::uint8_t> file,
                                                                   std::string_view member, std::string_view moduleId,
                                                                   const std::vector<Token>& tokens, const CZlib& zlib)
{
    const std::string named = "initial_setup_wbf \"" + std::string(member) + "\"";
    CInputStream stream;
    stream.ConstructFrom(file);
    for (const char expected : kSignature) {
        if (stream.ReadByte() != static_cast<std::uint8_t>(expected)) {
            return Fault{"Initial setup file is not a game file.", named};
        }
    }
    const std::string fileModule = stream.ReadSmallString();
    // A built-in module's game names it by its legacy id: such a module file serves the
    // built-in module that its file name chooses, whose tokens are the program's own.
    const std::string prefix = TextCodec::Lower(fileModule.substr(0, 4));
    if (prefix != "qxm_" && prefix != "xkd_") {
        return std::nullopt;
    }
    if (TextCodec::CompareIgnoringCase(fileModule, moduleId) != 0) {
        return Fault{"Initial setup is a game of another module.",
                     named + " names the module \"" + fileModule + "\", not \"" + std::string(moduleId) + "\""};
    }
    const std::int32_t length = stream.ReadLong();
    try {
        std::shared_ptr<CInputStream> record;
        if (length > 0 && stream.Remaining() > 0) {
            CInputStream packed;
            packed.ConstructFrom(stream.Bytes().subspan(static_cast<std::size_t>(stream.Offset())));
            record = zlib.Decompact(packed, length);
        }
        if (!record) {
            return Fault{"Initial setup file is damaged.",
                         named + ": its game does not unpack to the length it states"};
        }
        if (const auto missing = RecordWalk(*record, tokens).Game()) {
            return Fault{"Initial setup has a unit of a token the module lacks.",
                         named + ": token_id \"" + *missing + "\""};
        }
    } catch (const CGameLimits& refused) {
        return Fault{"Initial setup is too large.", named + ": " + refused.Limit()};
    } catch (const RuntimeError& error) {
        return Fault{"Initial setup file is damaged.", named + ": " + error.Description()};
    }
    return std::nullopt;
}
