#include "model/CMapLoss.h"

#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CModelTrace.h"
#include "platform/DialogServices.h"

#include <limits>

void CMapLoss::Report(const CMap& map, const std::string& damage)
{
    CModelTrace::Note("AquireLock", "CMap", {"Cache File " + damage + ", Map Emptied: " + map.CacheFile()});
    const auto app = GetApp();
    if (!app) {
        return;
    }
    if (const auto game = app->Game(); game && game->MapById(map.Id())) {
        if (game->Dirty() < std::numeric_limits<int>::max()) {
            game->SetDirty(game->Dirty() + 1);
        }
    }
    DialogServices::Messages()->Show({.text = "The units and arrows of map '" + map.Name() +
                                              "' are lost: its cache file " + damage + ". The map is empty now.",
                                      .title = app->Name(),
                                      .icon = MessageBoxIcon::Exclamation});
}
