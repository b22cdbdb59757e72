/*
 * Builds the application root for the game-file tests and supplies the module list and listed
 * module they use. The fixture's constructor points KORVEL_HOME at the test's temporary folder,
 * installs the scripted message box and file dialog, and starts a root whose persistence manager
 * is the real one with the given record limit. The destructor disposes the app and sets the
 * variable back. MakeCurrent and MakeCurrentGame then place a module and a game on that running
 * app, so they work only between construction and destruction.
 */
#include "PersistFixture.h"

#include "actions/CActionMgr.h"
#include "core/CGui.h"
#include "gamefiles/COpenFileDlg.h"
#include "gamefiles/CPersistMgr.h"
#include "gamefiles/CSaveFileDlg.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/TestToken.h"
#include "platform/dialogs/DialogServices.h"
#include "support/TestRoot.h"

#include <cstdlib>

// Ids with no legacy pair pass through unchanged, so a full id read from a file is kept as it is.
std::string ModuleList::TranslateExternalId(const std::string& id) const
{
    const auto found = legacyIds.find(id);
    return found == legacyIds.end() ? id : found->second;
}

// Walks the pairs in key order and returns the first legacy id paired with this full id. If two
// legacy ids share one full id, the alphabetically first one wins; an id with no pair is returned
// unchanged.
std::string ModuleList::TranslateInternalId(const std::string& id) const
{
    for (const auto& [legacy, full] : legacyIds) {
        if (full == id) {
            return legacy;
        }
    }
    return id;
}

// Positions are one-based to match Context, which reads modules.at(position - 1). A miss gives 0,
// and with duplicate ids the first match is found.
std::int32_t ModuleList::PosOfContext(const std::string& id) const
{
    for (std::size_t i = 0; i < modules.size(); ++i) {
        if (modules[i]->Id() == id) {
            return static_cast<std::int32_t>(i + 1);
        }
    }
    return 0;
}

// The folder, messages and files members are initialized before this body runs, so their path and
// services are ready when it uses them.
PersistFixture::PersistFixture(std::int32_t maxRecordLength)
{
    // Any earlier value is saved for the destructor. The override makes the program's home the
    // test's own folder.
    if (const char* home = std::getenv("KORVEL_HOME")) {
        previousHome_ = home;
    }
    ::setenv("KORVEL_HOME", folder.Path().c_str(), 1);
    // The scripted services go in before the root starts, so every dialog the root's parts show
    // goes to them.
    DialogServices::Install(messages, files);
    // The persistence factory captures the limit by value. The context factory hands out the
    // fixture's own moduleList, so rows that change moduleList->modules later are seen by the
    // persistence manager.
    TestRoot{.persistMgr = [maxRecordLength] { return std::make_shared<CPersistMgr>(maxRecordLength); },
             .contextMgr = [this] { return moduleList; },
             .actionMgr = MadeOnRoot<CActionMgr>,
             .eventMgr = Made<CGameEventMgr>,
             .gui =
                 [] {
                     // The file dialogs only.
                     CGui::Windows windows;
                     windows.saveFileDlg = std::make_shared<CSaveFileDlg>(*GetApp()->Controls());
                     windows.openFileDlg = std::make_shared<COpenFileDlg>(*GetApp()->Controls());
                     return std::make_shared<CGui>(std::move(windows));
                 }}
        .Start();
}

PersistFixture::~PersistFixture()
{
    // The app is disposed before the variable is set back, while the home it was started with
    // still holds.
    DisposeApp();
    ::setenv("KORVEL_HOME", previousHome_.c_str(), 1);
}

void PersistFixture::MakeCurrent(const std::string& moduleId, const std::string& tokenId)
{
    // The module gets one token built from tokenId with the value 1. Tests take it as
    // Tokens()->Item(1), the first item of the one-based vector.
    auto tokens = std::make_shared<CVector<IToken>>();
    tokens->AddItem(std::make_shared<TestToken>(tokenId, 1));
    GetApp()->SetContext(std::make_shared<ListedModule>(ListedModule::Facts{moduleId}, std::move(tokens)));
}

ListedModule::ListedModule(Facts facts, std::shared_ptr<CVector<IToken>> tokens)
    : facts_(std::move(facts)), tokens_(std::move(tokens))
{
}

// Directory, file name and the extension "qxf" are set before the game becomes current. The path
// returned is the one a save writes to.
std::string PersistFixture::MakeCurrentGame(const std::shared_ptr<CGame>& game, const std::string& file)
{
    game->SetDirectory(folder.Path());
    game->SetFile(file);
    game->SetExtension("qxf");
    GetApp()->SetGame(game);
    return game->FilePath();
}
