#pragma once
// The frame of one Execute or Reverse of an action, in the context the history handed it:
// its trace bracket, the open game, the map activation step, lookups that refuse before
// anything is changed (a game record's limits among them), the change counter and the
// broadcaster of the events the action raises with itself as the source.
//
// An action looks up everything it needs before it changes the model; a lookup that misses
// raises error 91 and nothing has changed. Counting a change and asking for the
// broadcaster tell the action manager that the model is being changed. A map that comes back
// empty while the action brings it to the front stops the action there (CMapLost).
#include "actions/CMethodTrace.h"
#include "core/CGameLimits.h"
#include "model/CEventSource.h"
#include "model/CMapLossWatch.h"

#include <memory>
#include <string>
#include <string_view>

class CArrow;
class CGame;
class CGameEventMgr;
class CIdMaker;
class CMap;
class CMapGroup;
class CUnit;
class FBoardMdc;
class IAction;
class IGameContext;
class IToken;
class ScreenPointer;
struct CActionContext;

class CActionRun {
public:
    // member is "IAction_Execute" or "IAction_Reverse"; member and className name the run in
    // the trace and in errors and must outlive it (literals). Raises error 91 when no game is
    // open.
    CActionRun(const CActionContext& context, const IAction& action, std::string_view member,
               std::string_view className);
    CActionRun(const CActionRun&) = delete;
    CActionRun& operator=(const CActionRun&) = delete;

    CGame& Game() const;
    const CIdMaker& Ids() const;
    // The label followed by the value, written only while the trace is on.
    void Denote(std::string_view label, std::string_view value) const { trace_.Denote(label, value); }

    // The map activation step: makes the map with the id the active map of the active
    // group and returns it, raising the group-switch event first when the map lies in
    // another group, then the map-switch event. Raises error 91, having switched nothing,
    // when the game holds no such map, and CMapLost, once the windows have heard of the
    // switch, when a map came back empty on the way.
    std::shared_ptr<CMap> ActivateMap(const std::string& mapId);
    // Makes the group the active group, raising the group-switch event, when it is not;
    // raises CMapLost as ActivateMap does.
    void ActivateGroup(const std::shared_ptr<CMapGroup>& group);
    // Raises CMapLost when a map of the game has come back empty since the run began: called
    // after every step that locks a map and before the action changes anything.
    void StopIfMapLost() const;
    // Whether ActivateMap had to switch to the map.
    bool MapActivated() const { return mapActivated_; }

    std::shared_ptr<CUnit> RequireUnit(const CMap& map, const std::string& unitId) const;
    // The unit's position in the map's unit list.
    int RequireUnitPosition(const CMap& map, const std::string& unitId) const;
    // Refuses when the map already holds a unit with the id, so that no id is there twice.
    void RequireNoUnit(const CMap& map, const std::string& unitId) const;
    std::shared_ptr<CArrow> RequireArrow(const CMap& map, const std::string& arrowId) const;
    // A token of the current module.
    std::shared_ptr<IToken> RequireToken(const std::string& tokenId) const;
    // Refuses (CGameLimits) an edit after which the list would hold count items, more than a
    // game record counts; mapName names the map whose units or arrows are counted.
    void RequireRoom(CGameLimits::List list, std::int64_t count, const std::string& mapName = "") const;
    // Refuses (CGameLimits) an edit that would grow the game past what Save writes and Open
    // reads: its maps in all, its record's length or the memory an open keeps.
    void RequireRoomToGrow(const CGameSize& growth) const;

    // The change counter; each call counts as a change of the model. The counter stops at
    // the ends of int instead of overflowing.
    void AddChanges(int count);
    void TakeBackChanges(int count);

    // The broadcaster, for the event that reports a change the action has made: asking for
    // it counts as a change of the model.
    CGameEventMgr& Events();
    const CEventSource& Source() const { return source_; }

    // What the action may reach of the board and the screen; empty while they do not exist.
    std::shared_ptr<FBoardMdc> Board() const;
    std::shared_ptr<ScreenPointer> MousePointer() const;
    // The current module; empty while there is none.
    const std::shared_ptr<IGameContext>& Module() const;

    // Raises error 91 from this member ("Class.Member") with the description.
    [[noreturn]] void Refuse(const std::string& description) const;
    // Raises CActionDeclined: the action has nothing to do and has changed nothing.
    [[noreturn]] void Decline(const std::string& description) const;

private:
    void NoteChange() const;

    // "Class.Member", the source of the run's errors.
    std::string SourceName() const;

    // The context outlives the run and holds what it hands out.
    const CActionContext& context_;
    CMethodTrace trace_;
    std::string_view member_;
    std::string_view className_;
    CEventSource source_;
    CMapLossWatch losses_;
    bool mapActivated_ = false;
};
