/*
 * Adds empty maps to a game's active group until it holds the asked count, naming each after its
 * place in the group, then makes the group's last map active.
 */
#include "EmptyMaps.h"

#include "core/CIdMaker.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"

#include <memory>
#include <string>

void AppendEmptyMaps(CGame& game, int mapsInGroup)
{
    const CIdMaker ids;
    const auto group = game.ActiveMapGroup();
    // A count at or below the group's present size adds nothing.
    while (group->Maps().Count() < mapsInGroup) {
        auto map = std::make_shared<CMap>();
        map->Constructor(ids.GenerateId(), group->Id());
        map->SetName("Map " + std::to_string(group->Maps().Count() + 1));
        group->Maps().AddItem(std::move(map));
    }
    // This runs even when no map was added, so the existing last map still becomes active.
    group->SwitchTo(group->Maps().Item(group->Maps().Count()));
}
