/*
 * Starts the program and runs it to its end. The Managers factory is handed to the root's
 * Constructor, and through CreateGui it calls back into CProgram, which builds every window and
 * keeps the main window in mainMdi_. Main must come before Run, because Run unloads that main
 * window after the event loop returns. The failure and refusal reports are hooked up before the
 * root exists, and the cache-folder claim is checked before the splash loads.
 */
#include "ui/CProgram.h"

#include "actions/CActionMgr.h"
#include "board/CDragDropMgr.h"
#include "builtin/CBuiltInGames.h"
#include "core/CCacheClaim.h"
#include "core/CDebug.h"
#include "core/CGui.h"
#include "core/IManagerFactory.h"
#include "core/MMain.h"
#include "gamefiles/COpenFileDlg.h"
#include "gamefiles/CPersistMgr.h"
#include "gamefiles/CSaveFileDlg.h"
#include "games/CContextMgr.h"
#include "model/CGameEventMgr.h"
#include "modules/CImageListMgr.h"
#include "platform/input/ScreenPointer.h"
#include "platform/runtime/EventEntry.h"
#include "platform/runtime/EventLoop.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/CCommandLine.h"
#include "ui/ProgramMessage.h"
#include "ui/frmEditNumUnit.h"
#include "ui/frmEditTextUnit.h"
#include "ui/frmFullScreen.h"
#include "ui/frmGameProps.h"
#include "ui/frmMapProps.h"
#include "ui/frmNewGame.h"
#include "ui/frmNewMap.h"
#include "ui/frmProgress.h"
#include "ui/frmSplash.h"
#include "ui/frmSplitUnit.h"
#include "ui/mdiMain.h"

// The managers of the layers above core, made for the root in its order.
class CProgram::Managers final : public IManagerFactory {
public:
    // Holds the program by reference, so the factory must not outlive the CProgram that made it.
    explicit Managers(CProgram& program) : program_(program) {}

    std::shared_ptr<IPersistMgr> CreatePersistMgr() override { return std::make_shared<CPersistMgr>(); }
    std::shared_ptr<CImageListMgr> CreateImageListMgr() override
    {
        return std::make_shared<CImageListMgr>(GetApp()->Controls());
    }
    std::shared_ptr<IContextMgr> CreateContextMgr() override
    {
        auto modules = std::make_shared<CContextMgr>();
        CBuiltInGames::AddTo(*modules);
        return modules;
    }
    std::shared_ptr<CDragDropMgr> CreateDragDropMgr() override
    {
        // The drag-and-drop manager shares the application-wide pointer given to the program, not
        // one of its own.
        return std::make_shared<CDragDropMgr>(program_.services_.pointer);
    }
    std::shared_ptr<CActionMgr> CreateActionMgr() override { return std::make_shared<CActionMgr>(GetApp()); }
    std::shared_ptr<CGameEventMgr> CreateEventMgr() override { return std::make_shared<CGameEventMgr>(); }
    // Defers to CProgram so that the main window it builds is also kept in mainMdi_.
    std::shared_ptr<CGui> CreateGui() override { return program_.CreateGui(); }

private:
    CProgram& program_;
};

CProgram::CProgram(Services services) : services_(std::move(services))
{
}

CProgram::~CProgram() = default;

std::shared_ptr<CGui> CProgram::CreateGui()
{
    const auto controls = GetApp()->Controls();
    // Kept in a member as well as in the window holder, so that Run can unload it after the loop
    // without going through the root.
    mainMdi_ = std::make_shared<mdiMain>(
        mdiMain::Services{.popupScreen = services_.popupScreen, .pointerPosition = services_.pointerPosition});
    CGui::Windows windows;
    windows.mainMdi = mainMdi_;
    windows.newGameDlg = std::make_shared<frmNewGame>();
    windows.newMapDlg = std::make_shared<frmNewMap>();
    windows.editUnitNumDlg = std::make_shared<frmEditNumUnit>();
    windows.editUnitTextDlg = std::make_shared<frmEditTextUnit>();
    windows.mapPropsDlg = std::make_shared<frmMapProps>();
    windows.gamePropsDlg = std::make_shared<frmGameProps>();
    windows.saveFileDlg = std::make_shared<CSaveFileDlg>(*controls);
    windows.openFileDlg = std::make_shared<COpenFileDlg>(*controls);
    // The full-screen view runs on the root's clock, while the progress and about windows below
    // share the status clock from the services.
    windows.fullScreenDlg = std::make_shared<frmFullScreen>(GetApp()->Clock());
    windows.progressWin = std::make_shared<frmProgress>(services_.statusClock);
    windows.aboutDlg = std::make_shared<frmSplash>(services_.statusClock);
    windows.splitUnitDlg = std::make_shared<frmSplitUnit>();
    windows.mousePointer = services_.pointer;
    return std::make_shared<CGui>(std::move(windows));
}

void CProgram::Main(const std::vector<std::string>& arguments)
{
    // A failed command, from a window event to a timer, is traced and reported to the user.
    EventEntry::SetReport([](const EventEntry::Failure& failure) {
        // Both reports look up the root on each call and do nothing while there is none, so a
        // failure before CreateApp or after DisposeApp shows no message.
        if (const auto app = GetApp()) {
            app->Trace()->DenoteMethod("Failed: " + failure.whole);
            ShowProgramMessage(FailureMessage(failure), MessageBoxIcon::Critical);
        }
    });
    // A refused command (a limit it would pass) changed nothing: a notice, not an error.
    EventEntry::SetRefusalReport([](const std::string& words) {
        if (const auto app = GetApp()) {
            app->Trace()->DenoteMethod("Refused: " + words);
            ShowProgramMessage(words, MessageBoxIcon::Exclamation);
        }
    });
    auto splash = std::make_unique<frmSplash>(services_.statusClock);
    services_.pointer->SetMousePointer(ScreenPointer::kHourglass);
    const auto app = CreateApp();
    // Before anything is written into the cache folder: a folder that is not the user's
    // own ends the start with the reason.
    if (const std::string refusal = CCacheClaim::StakeForProgram(); !refusal.empty()) {
        // The hourglass is reset before the message, so that the user does not get a busy pointer
        // over the dialog.
        services_.pointer->SetMousePointer(ScreenPointer::kDefault);
        ShowProgramMessage(refusal, MessageBoxIcon::Critical);
        throw RuntimeError(Errors::PathFileAccess, "MMain.Main", refusal);
    }
    splash->Load();
    splash->Show();
    // The factory lives on the stack, so the pointer handed to Constructor stays valid only until
    // Main returns.
    Managers managers(*this);
    app->Constructor(*splash, &managers);
    app->Gui()->MainMdi()->Load();
    app->Gui()->MainMdi()->Show();
    // The splash goes only after the main window shows, so some window stays on screen throughout
    // the start-up.
    splash->Hide();
    splash->Unload();
    services_.pointer->SetMousePointer(ScreenPointer::kDefault);
    // Runs last, once the main window is loaded, so that files named on the command line open into
    // it.
    CCommandLine::HandleCommandLine(arguments);
}

void CProgram::Run()
{
    EventLoop::Run();
    mainMdi_->UnloadWindow();
    DisposeApp();
    // Ends the claim only after the root is disposed, so nothing writes into the cache folder
    // after the claim is gone.
    CCacheClaim::EndForProgram();
}
