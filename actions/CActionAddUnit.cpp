/*
 * Adds one unit of a token to a map and takes it off again, through a CActionRun that activates
 * the map, checks the token, the id and the room left, counts the change and raises the unit
 * event.
 */
#include "actions/CActionAddUnit.h"

#include "actions/CActionRun.h"
#include "core/CIdMaker.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CUnit.h"
#include "model/IToken.h"

void CActionAddUnit::Execute(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Execute", "CActionAddUnit");
    const auto map = run.ActivateMap(MapId);
    // Only the first Execute makes an id, so a Redo recreates the unit under the same id.
    if (AddedUnitId.empty()) {
        AddedUnitId = run.Ids().GenerateId();
    }
    run.Denote("UnitId=", AddedUnitId);
    auto token = run.RequireToken(TokenId);
    run.RequireNoUnit(*map, AddedUnitId);
    // One more unit must fit in the map's list before anything is built.
    run.RequireRoom(CGameLimits::List::UnitsOfMap, map->Units()->Count() + std::int64_t{1}, map->Name());

    auto unit = std::make_shared<CUnit>();
    unit->Constructor(AddedUnitId, token);
    unit->SetX(LocationX);
    unit->SetY(LocationY);
    unit->SetCaption(token->DefaultCaption(run.Module().get()));
    unit->SetData(token->DefaultData());
    // Measures the finished unit, caption and data included, before it is added, so a refusal
    // leaves the map unchanged.
    run.RequireRoomToGrow(CMap::GrowthOf(*unit));
    map->Units()->AddItem(std::move(unit));
    run.AddChanges(1);
    run.Events().NotifyOfUnitAdd(AddedUnitId, run.Source());
}

void CActionAddUnit::Reverse(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Reverse", "CActionAddUnit");
    const auto map = run.ActivateMap(MapId);
    run.Denote("UnitId=", AddedUnitId);
    // The unit is looked up by id, not by the object made at Execute, and removed by its position
    // in the list.
    const int position = run.RequireUnitPosition(*map, AddedUnitId);

    map->Units()->DeleteItem(position);
    run.TakeBackChanges(1);
    run.Events().NotifyOfUnitDelete(AddedUnitId, run.Source());
}
