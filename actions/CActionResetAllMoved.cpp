/*
 * Takes off or restores the moved mark of a fixed list of units on one map. Execute and Reverse
 * both go through MarkUnits, which brings the map to the front and finds every unit. It then sets
 * each unit's mark, reports that unit, and counts one change or takes it back.
 */
#include "actions/CActionResetAllMoved.h"

#include "actions/CActionRun.h"
#include "actions/CWaitPointer.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CUnit.h"

#include <memory>
#include <vector>

void CActionResetAllMoved::Execute(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Execute", "CActionResetAllMoved");
    const CWaitPointer wait(run.MousePointer());
    MarkUnits(run, false);
}

void CActionResetAllMoved::Reverse(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Reverse", "CActionResetAllMoved");
    MarkUnits(run, true);
}

void CActionResetAllMoved::MarkUnits(CActionRun& run, bool moved)
{
    const auto map = run.ActivateMap(MapId);
    // Every unit is found before the first one changes.
    std::vector<std::shared_ptr<CUnit>> units;
    units.reserve(unitIds_.size());
    for (const auto& unitId : unitIds_) {
        units.push_back(run.RequireUnit(*map, unitId));
    }

    for (const auto& unit : units) {
        unit->SetHasMoved(moved);
        // Events() tells the history that a change has begun, so a failure from here on clears the
        // history.
        run.Events().NotifyOfUnitEdit(unit->Id(), run.Source());
    }
    if (moved) {
        run.TakeBackChanges(1);
    } else {
        run.AddChanges(1);
    }
}
