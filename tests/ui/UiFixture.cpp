/*
 * Builds a complete application over fakes that all write into one shared call log, with the real
 * main window inside it. SetUp installs the fake message box and file dialog, starts the test root
 * with factories for each manager, subscribes the logging listener and sends event failures to the
 * log, then loads the window. main_ is assigned only inside MakeGui, which runs only through the
 * gui factory, so it must not be used before Start. TearDown undoes these steps in reverse and
 * puts scripted dialog services back for the tests that follow.
 */
#include "UiFixture.h"

#include "actions/CActionMgr.h"
#include "core/CGui.h"
#include "core/MMain.h"
#include "gamefiles/COpenFileDlg.h"
#include "gamefiles/CPersistMgr.h"
#include "gamefiles/CSaveFileDlg.h"
#include "model/CGameEventMgr.h"
#include "platform/dialogs/DialogServices.h"
#include "platform/dialogs/ScriptedFileDialog.h"
#include "platform/dialogs/ScriptedMessageBox.h"
#include "platform/input/QtPointerPosition.h"
#include "platform/runtime/EventEntry.h"
#include "support/TestRoot.h"
#include "ui/mdiMain.h"

void UiFixture::SetUp()
{
    // Both fakes were made with log_, so every message box and file dialog shown from here on is
    // recorded there.
    DialogServices::Install(messages_, files_);
    // The context factory hands back the fixture's own moduleList_, so modules added later with
    // AddModule are the ones the application sees; the gui factory goes through MakeGui, which
    // also stores the main window in main_.
    TestRoot{.persistMgr = Made<CPersistMgr>,
             .contextMgr = [this] { return moduleList_; },
             .actionMgr = MadeOnRoot<CActionMgr>,
             .eventMgr = Made<CGameEventMgr>,
             .gui = [this] { return MakeGui(); }}
        .Start();
    GetApp()->EventMgr()->Register(listener_);
    // Failures are appended as "Report <whole>" lines, so a test sees them in order among the
    // other logged calls.
    EventEntry::SetReport([this](const EventEntry::Failure& failure) { log_.push_back("Report " + failure.whole); });
    main_->Load();
}

void UiFixture::TearDown()
{
    // Cleared first because the callback captures this, and it must not outlive the fixture.
    EventEntry::SetReport(nullptr);
    DisposeApp();
    // CGui also holds the window through windows.mainMdi, so the fixture drops its own reference
    // only after the application is disposed.
    main_.reset();
    // Later tests get fresh scripted services instead of this fixture's fakes and log.
    DialogServices::Install(std::make_shared<ScriptedMessageBox>(), std::make_shared<ScriptedFileDialog>());
}

std::shared_ptr<CGui> UiFixture::MakeGui()
{
    const auto controls = GetApp()->Controls();
    main_ = std::make_shared<mdiMain>(
        mdiMain::Services{.popupScreen = popupScreen_, .pointerPosition = std::make_shared<QtPointerPosition>()});
    CGui::Windows windows;
    windows.mainMdi = main_;
    windows.saveFileDlg = std::make_shared<CSaveFileDlg>(*controls);
    windows.openFileDlg = std::make_shared<COpenFileDlg>(*controls);
    windows.progressWin = progress_;
    windows.mousePointer = pointer_;
    return std::make_shared<CGui>(std::move(windows));
}

FakeModule& UiFixture::AddModule(const std::string& id)
{
    moduleList_->modules.push_back(std::make_shared<FakeModule>(id, log_));
    // The reference stays valid when the vector grows, because it points at the module that the
    // shared pointer keeps alive, not at a vector slot.
    return *moduleList_->modules.back();
}

void UiFixture::Open(const std::string& moduleId, const std::shared_ptr<CGame>& game)
{
    // The module is looked up by its id, then installed by its position in the list.
    GetApp()->SetContext(moduleList_->Context(moduleList_->PosOfContext(moduleId)));
    // Each Set is followed by its notification, the context before the game.
    GetApp()->EventMgr()->NotifyOfNewContext(nullptr);
    GetApp()->SetGame(game);
    GetApp()->EventMgr()->NotifyOfNewGame(nullptr);
    // Whatever the notifications logged is dropped, so a test sees only what comes after Open.
    log_.clear();
}
