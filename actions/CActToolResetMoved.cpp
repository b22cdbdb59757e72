/*
 * Collects the ids of the active map's units that carry a moved mark into one reset action, and
 * hands it to the history only when at least one unit was marked.
 */
#include "actions/CActToolResetMoved.h"

#include "actions/CActionMgr.h"
#include "actions/CActionResetAllMoved.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CUnit.h"

#include <memory>

void CActToolResetMoved::Invoke(CActionMgr& history)
{
    const auto game = history.Context().game;
    const auto group = game ? game->ActiveMapGroup() : nullptr;
    const auto map = group ? group->ActiveMap() : nullptr;
    const auto units = map ? map->Units() : nullptr;
    // Without a game, group, map or unit list there is nothing to reset.
    if (!units) {
        return;
    }
    auto action = std::make_shared<CActionResetAllMoved>();
    action->MapId = map->Id();
    bool anyMarked = false;
    for (const auto& unit : *units) {
        if (unit->HasMoved()) {
            action->Add(unit->Id());
            anyMarked = true;
        }
    }
    // With no unit marked, the history records no entry at all.
    if (anyMarked) {
        history.Execute(action);
    }
}
