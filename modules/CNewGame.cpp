/*
 * Builds a new game with ids from the application's id maker: first the game, then one map group,
 * then one map. Each is constructed with its id before it is linked to the one above.
 */
#include "modules/CNewGame.h"

#include "core/CIdMaker.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"

std::shared_ptr<CGame> CNewGame::Create()
{
    const auto ids = GetApp()->IdMaker();
    auto game = std::make_shared<CGame>();
    game->Constructor(ids->GenerateId());
    game->SetName("Untitled");
    auto group = std::make_shared<CMapGroup>();
    group->Constructor(ids->GenerateId());
    game->MapGroups().AddItem(group);
    auto map = std::make_shared<CMap>();
    // The map takes its group's id, so the group must be constructed first.
    map->Constructor(ids->GenerateId(), group->Id());
    map->SetName("Initial_Setup");
    group->Maps().AddItem(map);
    group->SwitchTo(map);
    game->SwitchTo(group);
    return game;
}
