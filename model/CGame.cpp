#include "model/CGame.h"

#include "core/CGameRecordWalk.h"
#include "core/CIdMaker.h"
#include "core/CInputStream.h"
#include "core/COutputStream.h"
#include "core/CRecordReader.h"
#include "core/CRecordTokens.h"
#include "core/CZentavo.h"
#include "core/MMain.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CModelTrace.h"
#include "model/IGameContext.h"
#include "model/IToken.h"
#include "platform/runtime/RuntimeError.h"

#include <limits>
#include <utility>
#include <vector>

namespace {

constexpr std::int16_t kGameVersion = 2;
constexpr std::int16_t kOlderGameVersion = 1;

// The current module's tokens, or none while no module is current.
std::shared_ptr<CVector<IToken>> CurrentTokens()
{
    const auto app = GetApp();
    const auto context = app ? app->Context() : nullptr;
    return context ? context->Tokens() : nullptr;
}

// The module's tokens as a game record names them.
CRecordTokens RecordTokens(const CVector<IToken>& tokens)
{
    std::vector<CRecordTokens::Token> table;
    table.reserve(static_cast<std::size_t>(tokens.Count()));
    for (const auto& token : tokens) {
        table.push_back({token->Id(), token->PersistId()});
    }
    return CRecordTokens(std::move(table));
}

std::shared_ptr<CMapGroup> NewGroup(CVector<CMapGroup>& groups, bool frozen)
{
    auto group = std::make_shared<CMapGroup>();
    group->Constructor(CIdMaker().GenerateId());
    group->SetFrozen(frozen);
    groups.AddItem(group);
    return group;
}

} // namespace

CGame::CGame() : mapGroups_(std::make_unique<CVector<CMapGroup>>())
{
}

CGame::~CGame() = default;

void CGame::NoteMapLoss(CMapLoss loss)
{
    // The game no longer matches its file, and no Undo can take it back there: the history
    // goes with the loss. So it counts as changed even after Undo had gone back past a save.
    if (dirty_ < std::numeric_limits<int>::max()) {
        dirty_ = std::max(dirty_, 0) + 1;
    }
    ++mapLossCount_;
    untoldMapLosses_.push_back(std::move(loss));
}

void CGame::NoteFileHoldsGame()
{
    fileHoldingGame_ = FilePath();
    fileStamp_ = FileSystem::Stamp(fileHoldingGame_);
    for (const auto& group : *mapGroups_) {
        for (const auto& map : group->Maps()) {
            map->SetInGameFile(true);
        }
    }
}

std::string CGame::FileHoldingGame() const
{
    if (!fileStamp_ || FileSystem::Stamp(fileHoldingGame_) != fileStamp_) {
        return "";
    }
    return fileHoldingGame_;
}

void CGame::Constructor(const std::string& id)
{
    id_ = id;
}

std::shared_ptr<CMapGroup> CGame::GroupById(const std::string& id) const
{
    if (const int found = SearchById(*mapGroups_, id); found != 0) {
        return mapGroups_->Item(found);
    }
    CModelTrace::Note("GroupById", "CGame", {"Group Not Found Id = " + id});
    return nullptr;
}

std::shared_ptr<CMapGroup> CGame::GroupByMapId(const std::string& mapId) const
{
    for (int i = mapGroups_->Count(); i >= 1; --i) {
        auto group = mapGroups_->Item(i);
        if (SearchById(group->Maps(), mapId) != 0) {
            return group;
        }
    }
    return nullptr;
}

std::shared_ptr<CMap> CGame::MapById(const std::string& id) const
{
    for (int i = mapGroups_->Count(); i >= 1; --i) {
        if (auto map = mapGroups_->Item(i)->MapById(id)) {
            return map;
        }
    }
    return nullptr;
}

std::int32_t CGame::GetMapCount() const
{
    std::int32_t count = 0;
    for (const auto& group : *mapGroups_) {
        count += group->Maps().Count();
    }
    return count;
}

void CGame::SwitchTo(const std::shared_ptr<CMapGroup>& group)
{
    if (group == activeMapGroup_) {
        return;
    }
    // The group's newest map is made active first, so that a map that cannot be read back
    // leaves the game on its old group. The old group keeps its active map locked.
    if (group && group->Maps().Count() > 0) {
        group->SwitchTo(group->Maps().Item(group->Maps().Count()));
    }
    activeMapGroup_ = group;
}

std::shared_ptr<IToken> CGame::TokenById(const std::string& id) const
{
    if (const auto tokens = CurrentTokens()) {
        if (const int found = SearchById(*tokens, id); found != 0) {
            return tokens->Item(found);
        }
    }
    CModelTrace::Note("TokenById", "CGame", {"Token Not Found Id = " + id});
    return nullptr;
}

void CGame::SaveTo(COutputStream& stream)
{
    const std::int16_t groupCount =
        CGameLimits::RecordCount(CGameLimits::List::GroupsOfGame, mapGroups_->Count(), "", "CGame.SaveTo");
    stream.WriteInteger(kGameVersion);
    stream.WriteSmallString(id_);
    stream.WriteSmallString(name_);
    stream.WriteSmallString(remarks_);
    stream.WriteInteger(groupCount);
    for (const auto& group : *mapGroups_) {
        stream.WriteSmallString(group->Id());
        group->SaveTo(stream);
    }
}

std::int64_t CGame::RecordLength() const
{
    return Size().recordBytes;
}

CGameSize CGame::Size() const
{
    // Version, id, name, remarks, group count, then each group's id and record.
    CGameSize size{0, 0,
                   2 + COutputStream::SmallStringLength(id_) + COutputStream::SmallStringLength(name_) +
                       COutputStream::SmallStringLength(remarks_) + 2,
                   0};
    for (const auto& group : *mapGroups_) {
        size = size + group->Size();
    }
    return size;
}

void CGame::RestoreFrom(CInputStream& stream)
{
    const auto currentTokens = CurrentTokens();
    if (!currentTokens) {
        throw RuntimeError(Errors::ObjectNotSet, "CGame.RestoreFrom", "no game module is current");
    }
    const CVector<IToken>& tokens = *currentTokens;
    const CRecordTokens table = RecordTokens(tokens);
    CRecordReader reader(stream, "CGame.RestoreFrom");
    // The walk refuses a record that states more than it holds, or a game past the limits,
    // before anything is made of it.
    if (const auto walked = CGameRecordWalk::Walk(stream, table, "CGame.RestoreFrom"); walked.unknownToken) {
        reader.Fail("the module has no token \"" + *walked.unknownToken + "\"");
    }
    const std::int16_t version = reader.ReadVersion("game", kOlderGameVersion, kGameVersion);
    std::string id = reader.ReadSmallString();
    std::string name = reader.ReadSmallString();
    std::string remarks = reader.ReadSmallString();
    // Everything is read into a list of its own first: a record that fails half-way
    // leaves no part of it in the game.
    auto groups = std::make_unique<CVector<CMapGroup>>();

    if (version == kGameVersion) {
        const std::int16_t groupCount = reader.ReadInteger();
        if (groupCount < 1) {
            reader.Fail("the game holds no map group");
        }
        reader.RequireRoomFor(groupCount, CGameLimits::kMinGroupEntry, "map groups");
        for (int i = 1; i <= groupCount; ++i) {
            auto group = std::make_shared<CMapGroup>();
            group->Constructor(reader.ReadSmallString());
            group->RestoreFrom(stream, tokens, table);
            groups->AddItem(std::move(group));
        }
    } else {
        // An older record is one flat list of maps, split into groups of 100 here. Every map
        // is kept, even past what Add Map grows a game to.
        const int mapCount = reader.ReadInteger();
        if (mapCount < 1) {
            reader.Fail("the game holds no map");
        }
        reader.RequireRoomFor(mapCount, CGameLimits::kMinMapRecord, "maps");
        const int groupCount = CGameRecordWalk::OlderRecordGroups(mapCount);
        for (int i = 1; i <= mapCount; ++i) {
            const int groupOfMap = CGameRecordWalk::OlderRecordGroupOf(i, mapCount);
            if (groupOfMap > groups->Count()) {
                NewGroup(*groups, groupOfMap < groupCount);
            }
            const auto& group = groups->Item(groupOfMap);
            auto map = std::make_shared<CMap>();
            map->Constructor(CIdMaker().GenerateId(), group->Id());
            map->RestoreFrom(stream, tokens, table);
            // The last map of each group is the one shown.
            if (i < mapCount && CGameRecordWalk::OlderRecordGroupOf(i + 1, mapCount) == groupOfMap) {
                map->Shelve();
            }
            group->Maps().AddItem(std::move(map));
        }
    }

    id_ = std::move(id);
    name_ = std::move(name);
    remarks_ = std::move(remarks);
    mapGroups_ = std::move(groups);
    activeMapGroup_.reset();
    SwitchTo(mapGroups_->Item(mapGroups_->Count()));
}
