#include "actions/CActionNewMapGroup.h"

#include "actions/CActionRun.h"
#include "core/CIdMaker.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"

void CActionNewMapGroup::Execute(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Execute", "CActionNewMapGroup");
    auto& game = run.Game();
    const auto oldGroup = game.ActiveMapGroup();
    const auto source = oldGroup ? CMapCopy::SourceOf(*oldGroup) : nullptr;
    if (!source) {
        run.Refuse("The active map group holds no map to copy");
    }
    run.RequireRoom(CGameLimits::List::GroupsOfGame, game.MapGroups().Count() + std::int64_t{1});
    for (std::string* id : {&newMapId_, &newGroupId_}) {
        if (id->empty()) {
            *id = run.Ids().GenerateId();
        }
    }
    const auto map = copy_.Make(source, newMapId_, newGroupId_, Name, Remarks, run.Ids());
    run.StopIfMapLost(); // the source came back empty: its copy is dropped
    // The new group's newest map is the copy, which holds what the source holds; the old
    // group's becomes its 100th map, or stays the source when no map moves.
    const auto& kept = oldGroup->Maps();
    const auto newestKept = kept.Count() > kMapsKept ? kept.Item(kMapsKept) : source;
    CGameSize growth = CMapGroup::GrowthOf(newGroupId_, *map);
    growth.openBytes += newestKept->ShownBytes() - source->ShownBytes();
    run.RequireRoomToGrow(growth);
    auto group = std::make_shared<CMapGroup>();
    group->Constructor(newGroupId_);

    run.AddChanges(1);
    // The moved maps stay the same objects; the old group's record of its shown map stays
    // as it is.
    auto& oldMaps = oldGroup->Maps();
    while (oldMaps.Count() > kMapsKept) {
        group->Maps().AddItem(oldMaps.Item(kMapsKept + 1));
        oldMaps.DeleteItem(kMapsKept + 1);
    }
    group->Maps().AddItem(map);
    game.MapGroups().AddItem(group);
    game.SwitchTo(group);
    run.Events().NotifyOfGroupAdd(newGroupId_, run.Source());
    run.Events().NotifyOfGroupSwitch(oldGroup->Id(), newGroupId_, run.Source());
}
