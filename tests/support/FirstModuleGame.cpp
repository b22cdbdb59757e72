/*
 * Starts a TestRoot with persistence, image lists and the built-in modules, then activates the
 * first module and makes its default game. It lets the caller change that game, saves it through
 * the persist manager and disposes the app. The app is disposed both before returning and before
 * throwing the no-module error.
 */
#include "support/FirstModuleGame.h"

#include "builtin/CBuiltInGames.h"
#include "core/CProgramFolders.h"
#include "core/CZentavo.h"
#include "core/IContextMgr.h"
#include "core/IPersistMgr.h"
#include "core/MMain.h"
#include "gamefiles/CPersistMgr.h"
#include "games/CContextMgr.h"
#include "model/CGame.h"
#include "model/IGameContext.h"
#include "modules/CImageListMgr.h"
#include "support/SilentMonitor.h"
#include "support/TestRoot.h"

#include <stdexcept>

std::string SaveFirstModuleGame(const std::string& folder, const std::string& name,
                                const std::function<void(const IGameContext& module, CGame& game)>& change)
{
    const auto app = TestRoot{
        .persistMgr = Made<CPersistMgr>,
        .imageListMgr = [] { return std::make_shared<CImageListMgr>(GetApp()->Controls()); },
        .contextMgr =
            [] {
                auto modules = std::make_shared<CContextMgr>();
                CBuiltInGames::AddTo(*modules);
                return modules;
            }}.Start();
    // A count of zero means no built-in module was added. The module folder is read before
    // DisposeApp, so that the error message can name it.
    if (app->ContextMgr()->ContextCount() == 0) {
        const std::string modules = CProgramFolders::GetModuleDir();
        DisposeApp();
        throw std::runtime_error("no built-in module's file lies in " + modules +
                                 ": name korvel's program folder, build/bin, in KORVEL_HOME");
    }
    SilentMonitor monitor;
    // Context(1) is taken as the first module, and it is made current before it is activated.
    const auto module = app->ContextMgr()->Context(1);
    app->SetContext(module);
    module->Activate(monitor);
    const auto game = module->CreateDefaultGame();
    change(*module, *game);
    // The folder gets a trailing slash. The extension comes from the module, so the file is saved
    // as that module's kind.
    game->SetDirectory(folder + "/");
    game->SetFile(name);
    game->SetExtension(module->FileExtension());
    app->SetGame(game);
    // A game that was not saved gives an empty path instead of an exception.
    const bool saved = app->PersistMgr()->SaveCurrentGame();
    const std::string path = saved ? game->FilePath() : std::string();
    DisposeApp();
    return path;
}
