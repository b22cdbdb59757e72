/*
 * Passes a map's loss to the application's current game, but only when that game finds the map by
 * its own id.
 */
#include "model/CMapLoss.h"

#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CMap.h"

void CMapLoss::Report(const CMap& map, Cause cause, bool foundBySave)
{
    const auto app = GetApp();
    if (!app) {
        return;
    }
    if (const auto game = app->Game(); game && game->MapById(map.Id())) {
        game->NoteMapLoss(
            {.mapName = map.Name(), .cause = cause, .foundBySave = foundBySave, .inGameFile = map.InGameFile()});
    }
}
