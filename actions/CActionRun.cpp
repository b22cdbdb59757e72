/*
 * Carries one run of an action: the context the history handed it, the trace, and the class and
 * member names used in error sources. The constructor refuses when no game, id maker or event
 * manager is present, so the accessors can use them without checks. Map and group switches bring
 * the target to the front with their events, and each ends with StopIfMapLost. That call throws
 * CMapLost once losses_, taken from the game as the run begins, reports a lost map. The Require
 * helpers refuse on missing items. AddChanges, TakeBackChanges and Events first tell the history
 * that a change has begun.
 */
#include "actions/CActionRun.h"

#include "actions/CActionContext.h"
#include "actions/CActionDeclined.h"
#include "actions/CActionMgr.h"
#include "actions/CMapLost.h"
#include "actions/IAction.h"
#include "core/CIdMaker.h"
#include "model/CArrow.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CUnit.h"
#include "platform/runtime/RuntimeError.h"

#include <limits>

namespace {

// a + b, held at the ends of int.
int SaturatedSum(int a, long long b)
{
    // The sum is done in long long; for example a = INT_MAX, b = 1 gives INT_MAX + 1, which the
    // next check holds at INT_MAX.
    const long long sum = static_cast<long long>(a) + b;
    if (sum > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (sum < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(sum);
}

} // namespace

CActionRun::CActionRun(const CActionContext& context, const IAction& action, std::string_view member,
                       std::string_view className)
    : context_(context), trace_(context.trace.get(), member, className), member_(member), className_(className),
      source_(&action), losses_(context.game.get())
{
    // Refuse throws, so no run exists without a game; Game() and the other accessors rely on this.
    if (!context_.game) {
        Refuse("No game is open");
    }
    if (!context_.ids || !context_.events) {
        Refuse("The application root is not running");
    }
}

CGame& CActionRun::Game() const
{
    return *context_.game;
}

const CIdMaker& CActionRun::Ids() const
{
    return *context_.ids;
}

std::shared_ptr<CMap> CActionRun::ActivateMap(const std::string& mapId)
{
    const auto activeGroup = context_.game->ActiveMapGroup();
    auto activeMap = activeGroup ? activeGroup->ActiveMap() : nullptr;
    // The map already shown needs no switch and no event, and mapActivated_ stays false.
    if (activeMap && activeMap->Id() == mapId) {
        return activeMap;
    }
    // The map's own group, which the archive may have made inactive meanwhile.
    const auto group = context_.game->GroupByMapId(mapId);
    const auto map = group ? group->MapById(mapId) : nullptr;
    if (!map) {
        Refuse("The game holds no map with the id " + mapId);
    }
    // Set whenever the map was not the one shown, even when only its group needed switching.
    mapActivated_ = true;
    ActivateGroup(group);
    const auto shown = group->ActiveMap();
    if (shown != map) {
        group->SwitchTo(map);
        // When the group showed no map, the event names an empty old id.
        context_.events->NotifyOfMapSwitch(shown ? shown->Id() : std::string(), mapId, source_);
    }
    // Checked after the switches, so a loss noted by them stops the action before it changes
    // anything.
    StopIfMapLost();
    return map;
}

void CActionRun::ActivateGroup(const std::shared_ptr<CMapGroup>& group)
{
    const auto activeGroup = context_.game->ActiveMapGroup();
    if (group != activeGroup) {
        context_.game->SwitchTo(group);
        // An empty old id stands for no active group.
        context_.events->NotifyOfGroupSwitch(activeGroup ? activeGroup->Id() : std::string(), group->Id(), source_);
    }
    StopIfMapLost();
}

void CActionRun::StopIfMapLost() const
{
    if (losses_.MapLost()) {
        throw CMapLost(Errors::PathFileAccess, SourceName(), "a map of the game came back empty from its cache file");
    }
}

std::shared_ptr<CUnit> CActionRun::RequireUnit(const CMap& map, const std::string& unitId) const
{
    auto unit = map.UnitById(unitId);
    if (!unit) {
        Refuse("The map holds no unit with the id " + unitId);
    }
    return unit;
}

int CActionRun::RequireUnitPosition(const CMap& map, const std::string& unitId) const
{
    // SearchById gives positions from 1 and 0 when the id is absent.
    const int position = SearchById(*map.Units(), unitId);
    if (position == 0) {
        Refuse("The map holds no unit with the id " + unitId);
    }
    return position;
}

void CActionRun::RequireNoUnit(const CMap& map, const std::string& unitId) const
{
    if (SearchById(*map.Units(), unitId) != 0) {
        Refuse("The map already holds a unit with the id " + unitId);
    }
}

std::shared_ptr<CArrow> CActionRun::RequireArrow(const CMap& map, const std::string& arrowId) const
{
    auto arrow = map.ArrowById(arrowId);
    if (!arrow) {
        Refuse("The map holds no arrow with the id " + arrowId);
    }
    return arrow;
}

std::shared_ptr<IToken> CActionRun::RequireToken(const std::string& tokenId) const
{
    auto token = context_.game->TokenById(tokenId);
    if (!token) {
        Refuse("The current module has no token with the id " + tokenId);
    }
    return token;
}

void CActionRun::RequireRoom(CGameLimits::List list, std::int64_t count, const std::string& mapName) const
{
    CGameLimits::RequireRoom(list, count, mapName, SourceName());
}

void CActionRun::RequireRoomToGrow(const CGameSize& growth) const
{
    // The game is measured only when it grows: an edit that changes a label in place costs
    // no walk over its maps.
    if (growth.maps <= 0 && growth.recordBytes <= 0 && growth.openBytes <= 0) {
        return;
    }
    CGameLimits::RequireRoomToGrow(context_.game->Size(), growth, SourceName());
}

void CActionRun::AddChanges(int count)
{
    NoteChange();
    // The count is noted first, so a failure anywhere after it clears the history; the sum is held
    // at the ends of int.
    context_.game->SetDirty(SaturatedSum(context_.game->Dirty(), count));
}

void CActionRun::TakeBackChanges(int count)
{
    NoteChange();
    // Negated as long long, so a count of INT_MIN does not overflow.
    context_.game->SetDirty(SaturatedSum(context_.game->Dirty(), -static_cast<long long>(count)));
}

CGameEventMgr& CActionRun::Events()
{
    // Handing out the event manager counts as a change, since raising an event may already reach
    // listeners.
    NoteChange();
    return *context_.events;
}

std::shared_ptr<FBoardMdc> CActionRun::Board() const
{
    return context_.Board();
}

std::shared_ptr<ScreenPointer> CActionRun::MousePointer() const
{
    return context_.MousePointer();
}

const std::shared_ptr<IGameContext>& CActionRun::Module() const
{
    return context_.module;
}

void CActionRun::Refuse(const std::string& description) const
{
    // The same error code as Decline; only the exception type tells the history to drop the error.
    throw RuntimeError(Errors::ObjectNotSet, SourceName(), description);
}

void CActionRun::Decline(const std::string& description) const
{
    throw CActionDeclined(Errors::ObjectNotSet, SourceName(), description);
}

std::string CActionRun::SourceName() const
{
    // For example "CActionMoveUnit" and "IAction_Execute" give "CActionMoveUnit.IAction_Execute".
    return std::string(className_).append(".").append(member_);
}

void CActionRun::NoteChange() const
{
    // A run outside any history has nobody to tell.
    if (context_.history != nullptr) {
        context_.history->NoteChange();
    }
}
