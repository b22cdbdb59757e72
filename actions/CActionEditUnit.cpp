/*
 * Sets a unit's data, caption and moved mark and keeps the old three for Reverse. Later edits of
 * the same unit on the same map are merged by taking their new values and adding to a count, so
 * one Reverse takes back every merged change.
 */
#include "actions/CActionEditUnit.h"

#include "actions/CActionRun.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CUnit.h"

void CActionEditUnit::Execute(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Execute", "CActionEditUnit");
    const auto map = run.ActivateMap(MapId);
    run.Denote("UnitId=", UnitId);
    const auto unit = run.RequireUnit(*map, UnitId);
    // Room for the growth of both texts is checked before anything is saved or changed.
    run.RequireRoomToGrow(CGameLimits::TextGrowth(unit->Data(), NewData, true) +
                          CGameLimits::TextGrowth(unit->Caption(), NewCaption, true));

    // Saved again on every Execute; after a Reverse the unit holds these values again, so a Redo
    // saves the same ones.
    oldData_ = unit->Data();
    oldCaption_ = unit->Caption();
    oldMoved_ = unit->HasMoved();
    unit->SetData(NewData);
    unit->SetCaption(NewCaption);
    unit->SetHasMoved(NewMoved);
    run.AddChanges(1);
    run.Events().NotifyOfUnitEdit(UnitId, run.Source());
}

void CActionEditUnit::Reverse(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Reverse", "CActionEditUnit");
    const auto map = run.ActivateMap(MapId);
    run.Denote("UnitId=", UnitId);
    const auto unit = run.RequireUnit(*map, UnitId);

    unit->SetData(oldData_);
    unit->SetCaption(oldCaption_);
    unit->SetHasMoved(oldMoved_);
    run.TakeBackChanges(1);
    // Also takes back one change for each merged edit: with two edits merged into the first, 1 + 2
    // in all.
    run.TakeBackChanges(chainCount_.TakeAll());
    run.Events().NotifyOfUnitEdit(UnitId, run.Source());
}

bool CActionEditUnit::CanChain(const IAction& action) const
{
    // The map is compared too: copies of a map share the ids of their arrow handles.
    const auto* edit = dynamic_cast<const CActionEditUnit*>(&action);
    return edit != nullptr && edit->UnitId == UnitId && edit->MapId == MapId;
}

void CActionEditUnit::Chain(const IAction& action)
{
    // The check is repeated here, so an edit of another unit or map, or another kind of action, is
    // ignored.
    if (!CanChain(action)) {
        return;
    }
    // The CanChain check above guarantees the action is a CActionEditUnit.
    const auto& edit = static_cast<const CActionEditUnit&>(action);
    NewData = edit.NewData;
    NewCaption = edit.NewCaption;
    NewMoved = edit.NewMoved;
    chainCount_.Add();
}
