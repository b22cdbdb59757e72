#include "actions/CActionAddArrow.h"

#include "actions/CActionRun.h"
#include "actions/CArrowParts.h"
#include "actions/CHandlePlacement.h"
#include "core/CIdMaker.h"
#include "core/FBoardMdc.h"
#include "core/ModuleDefinitionValues.h"
#include "model/CArrow.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/IGameContext.h"
#include "model/IToken.h"
#include "platform/geometry/Twips.h"

#include <algorithm>
#include <utility>

namespace {

// How far the head lies from the tail on each axis, in map pixels.
constexpr std::int32_t kHeadOffset = 35;
// Colours are red + 256 x green + 65536 x blue.
constexpr std::int32_t kWhite = 0xFFFFFF;

// The head lies towards the centre: after the tail when the tail is in the first half (its
// middle included), before it otherwise.
std::int32_t HeadCoordinate(std::int32_t tail, double mapSide)
{
    return tail <= mapSide / 2.0 ? tail + kHeadOffset : tail - kHeadOffset;
}

// The map's width and height in pixels: the board window's, which has the size of the map
// picture, or without a board window the module's map picture's own.
std::pair<double, double> MapSize(const CActionRun& run)
{
    if (const auto board = run.Board()) {
        return {board->Width() / Twips::kPerPixel, board->Height() / Twips::kPerPixel};
    }
    const auto& module = run.Module();
    return {static_cast<double>(module->MapWidth()), static_cast<double>(module->MapHeight())};
}

// The module puts the arrow colour in the token's Custom text as a decimal number.
std::int32_t ArrowColor(const IToken& token)
{
    return std::clamp(ModuleDefinitionValues::WholeNumber(token.Custom()), 0, kWhite);
}

std::shared_ptr<CUnit> NewHandle(const std::string& id, const std::shared_ptr<IToken>& token, const std::string& data)
{
    auto handle = std::make_shared<CUnit>();
    handle->Constructor(id, token);
    handle->SetData(data);
    return handle;
}

} // namespace

void CActionAddArrow::Execute(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Execute", "CActionAddArrow");
    const auto map = run.ActivateMap(MapId);
    const auto token = run.RequireToken(TokenId);
    // The arrow and its two handles.
    run.RequireRoom(CGameLimits::List::UnitsOfMap, map->Units()->Count() + std::int64_t{2}, map->Name());
    run.RequireRoom(CGameLimits::List::ArrowsOfMap, map->Arrows()->Count() + std::int64_t{1}, map->Name());
    const CHandlePlacement placement(run);
    const auto [mapWidth, mapHeight] = MapSize(run);

    for (std::string* id : {&tailId_, &headId_, &arrowId_}) {
        if (id->empty()) {
            *id = run.Ids().GenerateId();
        }
    }
    const CHandleReference reference(headId_, tailId_, arrowId_);
    auto arrow = std::make_shared<CArrow>();
    arrow->Constructor(arrowId_);
    arrow->SetColor(ArrowColor(*token));
    const CArrowParts parts(NewHandle(headId_, token, reference.HeadData()),
                            NewHandle(tailId_, token, reference.TailData()), std::move(arrow));
    parts.PlaceTail({LocationX, LocationY}, placement);
    parts.PlaceHead({HeadCoordinate(LocationX, mapWidth), HeadCoordinate(LocationY, mapHeight)}, placement);

    run.RequireRoomToGrow(CMap::GrowthOf(*parts.Tail()) + CMap::GrowthOf(*parts.Head()) +
                          CMap::GrowthOf(*parts.Arrow()));
    map->Units()->AddItem(parts.Tail());
    map->Units()->AddItem(parts.Head());
    map->Arrows()->AddItem(parts.Arrow());
    run.AddChanges(1);
    auto& events = run.Events();
    events.NotifyOfUnitAdd(tailId_, run.Source());
    events.NotifyOfUnitAdd(headId_, run.Source());
    events.NotifyOfArrowAdd(arrowId_, run.Source());
}

void CActionAddArrow::Reverse(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Reverse", "CActionAddArrow");
    const auto map = run.ActivateMap(MapId);
    const auto tail = run.RequireUnit(*map, tailId_);
    const auto head = run.RequireUnit(*map, headId_);
    const auto arrow = run.RequireArrow(*map, arrowId_);

    map->Units()->RemoveItem(tail);
    map->Units()->RemoveItem(head);
    map->Arrows()->RemoveItem(arrow);
    run.TakeBackChanges(1);
    auto& events = run.Events();
    events.NotifyOfUnitDelete(tailId_, run.Source());
    events.NotifyOfUnitDelete(headId_, run.Source());
    events.NotifyOfArrowDelete(arrowId_, run.Source());
}
