// Writes a big game file for timing the real program: the starting game of korvel's first
// module with units of its first labelled piece over the active map, every one marked
// moved, and as many empty maps after it in its group as asked, saved as korvel saves it.
//   korvel_big_game <folder> <file name> <units> [<maps in all>]
// KORVEL_HOME names korvel's program folder (build/bin), whose modules it reads.
#include "EmptyMaps.h"

#include "core/CIdMaker.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CUnit.h"
#include "model/IGameContext.h"
#include "model/IToken.h"
#include "platform/pictures/Picture.h"
#include "support/FirstModuleGame.h"

#include <QApplication>

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <stdexcept>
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
    if ((argc != 4 && argc != 5) || std::atoi(argv[3]) < 0 || (argc == 5 && std::atoi(argv[4]) <= 0)) {
        std::cerr << "usage: korvel_big_game <folder> <file name> <units> [<maps in all>]\n";
        return 2;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    const int units = std::atoi(argv[3]);
    const int maps = argc == 5 ? std::atoi(argv[4]) : 1;
    std::string caption;
    std::string path;
    try {
        path = SaveFirstModuleGame(argv[1], argv[2], [units, maps, &caption](const IGameContext& module, CGame& game) {
            caption = module.Caption();
            AddMovedUnits(module, game, units);
            AppendEmptyMaps(game, maps);
        });
    } catch (const std::runtime_error& error) {
        std::cerr << "korvel_big_game: " << error.what() << "\n";
        return 1;
    }
    std::cout << caption << ": " << units << " moved units, " << maps << " maps, "
              << (path.empty() ? "NOT saved" : "saved") << "\n";
    return path.empty() ? 1 : 0;
}
