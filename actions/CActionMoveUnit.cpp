#include "actions/CActionMoveUnit.h"

#include "actions/CActionRun.h"
#include "core/RoundToLong.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CUnit.h"

#include <typeinfo>

void CActionMoveUnit::Execute(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Execute", "CActionMoveUnit");
    const auto map = run.ActivateMap(MapId);
    run.Denote("UnitId=", UnitId);
    const auto unit = run.RequireUnit(*map, UnitId);

    oldX_ = unit->x();
    oldY_ = unit->y();
    oldMoved_ = unit->HasMoved();
    unit->SetX(RoundToLong(DestX));
    unit->SetY(RoundToLong(DestY));
    unit->SetHasMoved(Moved);
    // A move that ends where it began still counts as a change; only a visible change, or
    // one on a map that had to be brought to the front, is reported.
    const bool changed =
        run.MapActivated() || unit->x() != oldX_ || unit->y() != oldY_ || unit->HasMoved() != oldMoved_;
    run.AddChanges(1);
    if (changed) {
        run.Events().NotifyOfUnitEdit(UnitId, run.Source());
    }
}

void CActionMoveUnit::Reverse(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Reverse", "CActionMoveUnit");
    const auto map = run.ActivateMap(MapId);
    run.Denote("UnitId=", UnitId);
    const auto unit = run.RequireUnit(*map, UnitId);

    unit->SetX(oldX_);
    unit->SetY(oldY_);
    unit->SetHasMoved(oldMoved_);
    run.TakeBackChanges(1);
    run.TakeBackChanges(chainCount_.TakeAll());
    run.Events().NotifyOfUnitEdit(UnitId, run.Source());
}

bool CActionMoveUnit::CanChain(const IAction& action) const
{
    // Map copies keep no unit ids but those of arrow handles; the map is compared all the
    // same, so that a move on one map never merges into an entry of another.
    if (typeid(action) != typeid(CActionMoveUnit)) {
        return false;
    }
    const auto& move = static_cast<const CActionMoveUnit&>(action);
    return move.UnitId == UnitId && move.MapId == MapId;
}

void CActionMoveUnit::Chain(const IAction& action)
{
    if (!CanChain(action)) {
        return;
    }
    const auto& move = static_cast<const CActionMoveUnit&>(action);
    DestX = move.DestX;
    DestY = move.DestY;
    Moved = move.Moved;
    chainCount_.Add();
}
