// standin_game: writes the starting game of a built-in module's stand-in module file, a
// new game with one empty map "Initial_Setup", as the game file that the module looks for
// ("untitled." and its file extension) with the module's three-letter id in the header,
// so that File > New Game has a game to start.
//   standin_game <installed module file name> <folder>
// The program runs the application root without windows; point KORVEL_HOME and
// XDG_CONFIG_HOME at a working folder so that it leaves nothing behind elsewhere.
#include "actions/CActionMgr.h"
#include "builtin/CBuiltInGames.h"
#include "core/IManagerFactory.h"
#include "core/IPersistMgr.h"
#include "core/IProgressMonitor.h"
#include "core/MMain.h"
#include "gamefiles/CPersistMgr.h"
#include "games/CContextMgr.h"
#include "model/CGame.h"
#include "model/IGameContext.h"
#include "modules/CNewGame.h"
#include "platform/runtime/RuntimeError.h"

#include <algorithm>
#include <iostream>
#include <string>

namespace {

class QuietMonitor final : public IProgressMonitor {
public:
    void UpdateStatus(const std::string&, float) override {}
};

// The managers that saving a game needs, the built-in modules' legacy ids among them.
class GameFileManagers final : public IManagerFactory {
public:
    std::shared_ptr<IPersistMgr> CreatePersistMgr() override { return std::make_shared<CPersistMgr>(); }
    std::shared_ptr<CImageListMgr> CreateImageListMgr() override { return nullptr; }
    std::shared_ptr<IContextMgr> CreateContextMgr() override
    {
        auto modules = std::make_shared<CContextMgr>();
        CBuiltInGames::AddTo(*modules);
        return modules;
    }
    std::shared_ptr<CDragDropMgr> CreateDragDropMgr() override { return nullptr; }
    std::shared_ptr<CActionMgr> CreateActionMgr() override { return nullptr; }
    std::shared_ptr<CGameEventMgr> CreateEventMgr() override { return nullptr; }
    std::shared_ptr<CGui> CreateGui() override { return nullptr; }
};

void WriteStartingGame(const std::string& moduleFile, const std::string& folder)
{
    const auto modules = CBuiltInGames::All();
    const auto builtIn = std::find_if(modules.begin(), modules.end(), [&moduleFile](const CBuiltInGames::Entry& entry) {
        return entry.Info().ModuleFile == moduleFile;
    });
    if (builtIn == modules.end()) {
        throw RuntimeError(Errors::InvalidProcedureCall, "standin_game",
                           "no built-in module is installed as " + moduleFile);
    }
    // Saving writes a game of the current module; a module that was never activated
    // answers its id, which is all the header needs.
    GetApp()->SetContext(builtIn->Create());
    const auto game = CNewGame::Create();
    game->SetDirectory(folder + "/");
    game->SetFile("untitled");
    game->SetExtension(std::string(builtIn->Info().FileExtension));
    GetApp()->SetGame(game);
    if (!GetApp()->PersistMgr()->SaveCurrentGame()) {
        throw RuntimeError(Errors::PathFileAccess, "standin_game", "the game file could not be written in " + folder);
    }
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::cerr << "usage: standin_game <installed module file name> <folder>\n";
        return 2;
    }
    int status = 0;
    try {
        QuietMonitor monitor;
        GameFileManagers managers;
        CreateApp()->Constructor(monitor, &managers);
        WriteStartingGame(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "standin_game: " << error.what() << "\n";
        status = 1;
    }
    DisposeApp();
    return status;
}
