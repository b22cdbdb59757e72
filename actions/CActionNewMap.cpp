#include "actions/CActionNewMap.h"

#include "actions/CActionRun.h"
#include "core/CIdMaker.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"

void CActionNewMap::Execute(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Execute", "CActionNewMap");
    std::shared_ptr<CMapGroup> group;
    std::shared_ptr<CMap> source;
    if (groupId_.empty()) {
        group = run.Game().ActiveMapGroup();
        source = group ? CMapCopy::SourceOf(*group) : nullptr;
    } else {
        group = run.Game().GroupById(groupId_);
        source = group ? group->MapById(sourceMapId_) : nullptr;
    }
    if (!source) {
        run.Refuse("The map group holds no map to copy");
    }
    run.RequireRoom(CGameLimits::List::MapsOfGroup, group->Maps().Count() + std::int64_t{1});
    if (newMapId_.empty()) {
        newMapId_ = run.Ids().GenerateId();
    }
    const auto map = copy_.Make(source, newMapId_, group->Id(), Name, Remarks, run.Ids());
    run.StopIfMapLost(); // the source came back empty: its copy is dropped
    // The copy takes the source's place as the group's newest map: what an open keeps grows
    // by the map itself.
    run.RequireRoomToGrow({0, 1, map->RecordLength(), map->OpenBytes(false)});
    groupId_ = group->Id();
    sourceMapId_ = source->Id();

    run.ActivateGroup(group);
    run.AddChanges(1);
    group->Maps().AddItem(map);
    run.Events().NotifyOfMapAdd(newMapId_, run.Source());
    group->SwitchTo(map);
    // The copied map counts as the one shown before, whichever was.
    run.Events().NotifyOfMapSwitch(sourceMapId_, newMapId_, run.Source());
}

void CActionNewMap::Reverse(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Reverse", "CActionNewMap");
    const auto group = run.Game().GroupById(groupId_);
    const int position = group ? SearchById(group->Maps(), newMapId_) : 0;
    if (position == 0) {
        run.Refuse("The game holds no map with the id " + newMapId_);
    }
    const auto map = group->Maps().Item(position);

    run.ActivateGroup(group);
    if (group->ActiveMap() == map) {
        // The new map is the group's last; the one before it is shown instead.
        const auto previous = group->Maps().Item(position - 1);
        group->SwitchTo(previous);
        run.Events().NotifyOfMapSwitch(newMapId_, previous->Id(), run.Source());
        run.StopIfMapLost();
    }
    group->Maps().DeleteItem(position);
    run.Events().NotifyOfMapDelete(newMapId_, run.Source());
    run.TakeBackChanges(1);
}
