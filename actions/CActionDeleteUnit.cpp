/*
 * Deletes a unit by the id of the object it holds, and swaps in the object actually found in the
 * map's list so that Reverse restores that object.
 */
#include "actions/CActionDeleteUnit.h"

#include "actions/CActionRun.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CUnit.h"

void CActionDeleteUnit::Execute(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Execute", "CActionDeleteUnit");
    if (!Unit) {
        run.Refuse("No unit to delete");
    }
    const auto map = run.ActivateMap(MapId);
    const std::string unitId = Unit->Id();
    run.Denote("UnitId=", unitId);
    const int position = run.RequireUnitPosition(*map, unitId);

    // The held object becomes the one from the list, so Reverse puts back the unit with the values
    // it had when it was removed.
    Unit = map->Units()->Item(position);
    map->Units()->DeleteItem(position);
    run.AddChanges(1);
    run.Events().NotifyOfUnitDelete(unitId, run.Source());
}

void CActionDeleteUnit::Reverse(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Reverse", "CActionDeleteUnit");
    if (!Unit) {
        run.Refuse("No unit to put back");
    }
    const auto map = run.ActivateMap(MapId);
    const std::string unitId = Unit->Id();
    run.Denote("UnitId=", unitId);
    // Putting the unit back is refused while a unit with the same id is already on the map.
    run.RequireNoUnit(*map, unitId);

    map->Units()->AddItem(Unit);
    run.TakeBackChanges(1);
    run.Events().NotifyOfUnitAdd(unitId, run.Source());
}
