/*
 * Replaces a map's name, remarks and frozen flag, keeping the old three for Reverse to set back.
 */
#include "actions/CActionEditMap.h"

#include "actions/CActionRun.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"

void CActionEditMap::Execute(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Execute", "CActionEditMap");
    const auto map = run.ActivateMap(Id);
    // The room check comes first, so a refusal changes neither the map nor the saved old values.
    run.RequireRoomToGrow(CGameLimits::TextGrowth(map->Name(), Name, true) +
                          CGameLimits::TextGrowth(map->Remarks(), Remarks, true));
    // Saved again on every Execute; after a Reverse the map holds them again, so a Redo saves the
    // same values.
    oldName_ = map->Name();
    oldRemarks_ = map->Remarks();
    oldFrozen_ = map->Frozen();
    map->SetName(Name);
    map->SetRemarks(Remarks);
    map->SetFrozen(Frozen);
    run.Events().NotifyOfMapEdit(map->Id(), run.Source());
    run.AddChanges(1);
}

void CActionEditMap::Reverse(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Reverse", "CActionEditMap");
    // Activating the map shows it before its old values return.
    const auto map = run.ActivateMap(Id);
    map->SetName(oldName_);
    map->SetRemarks(oldRemarks_);
    map->SetFrozen(oldFrozen_);
    run.TakeBackChanges(1);
    run.Events().NotifyOfMapEdit(map->Id(), run.Source());
}
