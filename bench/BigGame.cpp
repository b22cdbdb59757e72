// Writes a big game file for timing the real program: the starting game of korvel's first
// module with units of its first labelled piece over the active map, every one marked
// moved, saved as korvel saves it.
//   korvel_big_game <folder> <file name> <units>
// KORVEL_HOME names korvel's program folder (build/bin), whose modules it reads.
#include "builtin/CBuiltInGames.h"
#include "core/CIdMaker.h"
#include "core/CZentavo.h"
#include "core/IContextMgr.h"
#include "core/IPersistMgr.h"
#include "core/MMain.h"
#include "gamefiles/CPersistMgr.h"
#include "games/CContextMgr.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CUnit.h"
#include "model/IGameContext.h"
#include "model/IToken.h"
#include "modules/CImageListMgr.h"
#include "platform/Picture.h"
#include "support/SilentMonitor.h"
#include "support/TestRoot.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

namespace {

// Fills the active map with the units in rows 60 pixels apart, 30 pixels high; rows beyond
// the map picture start over at its top, so that the last units lie over the earlier ones.
void AddMovedUnits(const IGameContext& module, CGame& game, int count)
{
    const CIdMaker ids;
    const auto tokens = module.Tokens();
    // A piece with a label, which shows the moved mark in its colour.
    const auto token = *std::find_if(tokens->begin(), tokens->end(), [&module](const auto& candidate) {
        return candidate->Class() != "CArrowToken" && !candidate->DefaultCaption(&module).empty();
    });
    const auto picture = module.MapPicture();
    const int columns = std::max((picture ? picture->Width() : 0) / 60, 1);
    const int rows = std::max((picture ? picture->Height() : 0) / 30, 1);
    const auto map = game.ActiveMapGroup()->ActiveMap();
    for (int u = 0; u < count; ++u) {
        auto unit = std::make_shared<CUnit>();
        unit->Constructor(ids.GenerateId(), token);
        unit->SetX(u % columns * 60);
        unit->SetY(u / columns % rows * 30);
        unit->SetCaption(token->DefaultCaption(&module));
        unit->SetData(token->DefaultData());
        unit->SetHasMoved(true);
        map->Units()->AddItem(std::move(unit));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4 || std::atoi(argv[3]) <= 0) {
        std::cerr << "usage: korvel_big_game <folder> <file name> <units>\n";
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    const auto app = TestRoot{
        .persistMgr = Made<CPersistMgr>,
        .imageListMgr = [] { return std::make_shared<CImageListMgr>(GetApp()->Controls()); },
        .contextMgr =
            [] {
                auto modules = std::make_shared<CContextMgr>();
                CBuiltInGames::AddTo(*modules);
                return modules;
            }}.Start();
    SilentMonitor monitor;
    const auto module = app->ContextMgr()->Context(1);
    app->SetContext(module);
    module->Activate(monitor);
    const auto game = module->CreateDefaultGame();
    AddMovedUnits(*module, *game, std::atoi(argv[3]));
    game->SetDirectory(std::string(argv[1]) + "/");
    game->SetFile(argv[2]);
    game->SetExtension(module->FileExtension());
    app->SetGame(game);
    const bool saved = app->PersistMgr()->SaveCurrentGame();
    std::cout << module->Caption() << ": " << argv[3] << " moved units, " << (saved ? "saved" : "NOT saved") << "\n";
    DisposeApp();
    return saved ? 0 : 1;
}
