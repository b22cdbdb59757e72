/*
 * Walks from the history's game through the active map group and map to the arrow list, stopping
 * at the first empty link, and hands the history one clear action for that map only when it has
 * arrows.
 */
#include "actions/CActToolClearArrows.h"

#include "actions/CActionClearArrows.h"
#include "actions/CActionMgr.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"

#include <memory>

void CActToolClearArrows::Invoke(CActionMgr& history)
{
    const auto game = history.Context().game;
    const auto group = game ? game->ActiveMapGroup() : nullptr;
    const auto map = group ? group->ActiveMap() : nullptr;
    const auto arrows = map ? map->Arrows() : nullptr;
    if (!arrows || arrows->Count() == 0) {
        return;
    }
    auto action = std::make_shared<CActionClearArrows>();
    action->MapId = map->Id();
    history.Execute(action);
}
