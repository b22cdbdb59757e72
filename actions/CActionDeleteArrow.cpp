/*
 * Deletes an arrow with both its handles as CArrowParts, and keeps the parts it removed so that
 * Reverse can put those same objects back.
 */
#include "actions/CActionDeleteArrow.h"

#include "actions/CActionRun.h"
#include "model/CMap.h"

void CActionDeleteArrow::Execute(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Execute", "CActionDeleteArrow");
    const auto map = run.ActivateMap(MapId);
    // The parts are looked up afresh on this run's map by the ids in the reference.
    const auto parts = CArrowParts::Locate(run, *map, Data);
    parts.RemoveFrom(*map);
    deleted_ = parts;
    run.AddChanges(1);
    parts.NotifyDeleted(run.Events(), run.Source());
}

void CActionDeleteArrow::Reverse(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Reverse", "CActionDeleteArrow");
    // Reverse before any Execute has nothing to put back and is refused.
    if (!deleted_) {
        run.Refuse("The arrow has not been deleted");
    }
    const auto map = run.ActivateMap(MapId);
    deleted_->AddTo(*map);
    run.TakeBackChanges(1);
    deleted_->NotifyAdded(run.Events(), run.Source());
}
