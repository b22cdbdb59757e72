/*
 * Gives each test its own KORVEL_HOME in a temporary folder, with empty modules and usermods
 * subfolders, and restores the earlier value afterwards. Files are copied in with Install or
 * InstallStandIn before Start, which builds the application root whose context manager holds the
 * built-in module classes. Module then looks up a loaded module by id, and Switch makes it current
 * and activates it.
 */
#include "BuiltInFixture.h"

#include "actions/CActionMgr.h"
#include "builtin/CBuiltInGames.h"
#include "core/IContextMgr.h"
#include "core/MMain.h"
#include "gamefiles/CPersistMgr.h"
#include "games/CContextMgr.h"
#include "model/IGameContext.h"
#include "modules/CImageListMgr.h"
#include "support/TestRoot.h"

#include <cstdlib>
#include <filesystem>

namespace fs = std::filesystem;

BuiltInFixture::BuiltInFixture()
{
    // The earlier value is kept only when the variable was set.
    if (const char* home = std::getenv("KORVEL_HOME")) {
        previousHome_ = home;
    }
    ::setenv("KORVEL_HOME", home_.Path().c_str(), 1);
    // home_.Path() is joined without a separator here and in Install, so it already ends with one.
    fs::create_directories(home_.Path() + "modules");
    fs::create_directories(home_.Path() + "usermods");
}

BuiltInFixture::~BuiltInFixture()
{
    // The root is disposed while KORVEL_HOME still names the temporary folder, and only then is
    // the variable restored.
    DisposeApp();
    ::setenv("KORVEL_HOME", previousHome_.c_str(), 1);
}

std::string BuiltInFixture::StandIn(const CBuiltInGameInfo& info)
{
    return std::string(KORVEL_STANDIN_MODULES_DIR) + "/" + std::string(info.ModuleFile);
}

void BuiltInFixture::Install(const std::string& file, const std::string& folder, const std::string& name) const
{
    fs::copy_file(file, home_.Path() + folder + "/" + name, fs::copy_options::overwrite_existing);
}

void BuiltInFixture::InstallStandIn(const CBuiltInGameInfo& info) const
{
    Install(StandIn(info), "modules", std::string(info.ModuleFile));
}

void BuiltInFixture::Start()
{
    TestRoot{.persistMgr = Made<CPersistMgr>,
             .imageListMgr = [] { return std::make_shared<CImageListMgr>(GetApp()->Controls()); },
             .contextMgr =
                 [] {
                     auto modules = std::make_shared<CContextMgr>();
                     // The built-in classes are registered before the manager is handed to the
                     // root.
                     CBuiltInGames::AddTo(*modules);
                     return modules;
                 },
             .actionMgr = MadeOnRoot<CActionMgr>}
        .Start(monitor_);
}

std::shared_ptr<IGameContext> BuiltInFixture::Module(const CBuiltInGameInfo& info) const
{
    const auto modules = GetApp()->ContextMgr();
    const auto position = modules->PosOfContext(std::string(info.Id));
    // Positions count from 1, so anything not above 0 means no module has that id; the failure is
    // recorded and null is returned.
    EXPECT_GT(position, 0) << info.Id;
    return position > 0 ? modules->Context(position) : nullptr;
}

void BuiltInFixture::Switch(const std::shared_ptr<IGameContext>& module)
{
    // The module is made current before Activate runs.
    GetApp()->SetContext(module);
    module->Activate(monitor_);
}
