/*
 * Supplies fake modules, a module list, a message box, file dialogs, naming dialogs and an event
 * listener that all append to one CallLog, so tests can compare the order of calls. MenuFixture
 * installs the fake dialog services, starts the application root with factories that return its
 * fakes, registers the listener, and sends EventEntry failure reports into the same log. Message
 * boxes and file dialogs answer from queues that tests fill in advance. The destructor reverses
 * the setup and reinstalls the scripted dialog services.
 */
#include "MenuFixture.h"

#include "actions/CActionMgr.h"
#include "core/CGui.h"
#include "core/IPersistMgr.h"
#include "core/MMain.h"
#include "gamefiles/COpenFileDlg.h"
#include "gamefiles/CPersistMgr.h"
#include "gamefiles/CSaveFileDlg.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMapGroup.h"
#include "model/ModelTestSupport.h"
#include "modules/CImageListMgr.h"
#include "platform/dialogs/DialogServices.h"
#include "platform/dialogs/ScriptedFileDialog.h"
#include "platform/dialogs/ScriptedMessageBox.h"
#include "platform/runtime/EventEntry.h"
#include "platform/runtime/RuntimeError.h"
#include "support/TestRoot.h"

#include <utility>

FakeModule::FakeModule(std::string id, CallLog& log) : id_(std::move(id)), log_(log)
{
}

// Logs and reports progress at 0 before it may throw, so a failed activation still appears in the
// log.
void FakeModule::Activate(IProgressMonitor& monitor)
{
    log_.push_back("Activate " + id_);
    monitor.UpdateStatus("Loading " + id_, 0.0f);
    if (failActivation) {
        throw RuntimeError(Errors::InvalidPicture, "FakeModule.Activate", "map.bmp");
    }
}

void FakeModule::Deactivate()
{
    log_.push_back("Deactivate " + id_);
}

// Throws when noStartingGame is set; otherwise it returns a new game from MakeGame(1, 2) named
// "Start " plus the id.
std::shared_ptr<CGame> FakeModule::CreateDefaultGame()
{
    log_.push_back("CreateDefaultGame " + id_);
    if (noStartingGame) {
        throw RuntimeError(Errors::StartingGameUnreadable, "FakeModule.CreateDefaultGame",
                           "'" + Caption() + "'. The module file has no game start.qxf.");
    }
    auto game = MakeGame(1, 2);
    game->SetName("Start " + id_);
    return game;
}

// Positions start at 1; any value outside 1 to ContextCount throws ListOutOfBounds.
std::shared_ptr<IGameContext> FakeModuleList::Context(std::int32_t position) const
{
    if (position < 1 || position > ContextCount()) {
        throw RuntimeError(Errors::ListOutOfBounds, "CContextMgr.Context");
    }
    return modules[static_cast<std::size_t>(position - 1)];
}

// Returns the 1-based position of the first module with the id, or 0 when none matches.
std::int32_t FakeModuleList::PosOfContext(const std::string& id) const
{
    for (std::size_t i = 0; i < modules.size(); ++i) {
        if (modules[i]->Id() == id) {
            return static_cast<std::int32_t>(i + 1);
        }
    }
    return 0;
}

// Logs only the first line of the text and records the whole request. Queued answers are used in
// order; when the queue is empty, an OK-only box answers Ok and any other box answers Yes.
MessageBoxResult FakeMessageBox::Show(const MessageBoxRequest& request)
{
    log_.push_back("Message " + request.text.substr(0, request.text.find('\n')));
    shown.push_back(request);
    if (answers.empty()) {
        return request.buttons == MessageBoxButtons::Ok ? MessageBoxResult::Ok : MessageBoxResult::Yes;
    }
    const MessageBoxResult answer = answers.front();
    answers.pop_front();
    return answer;
}

// An empty path queue acts as a cancelled dialog and returns nullopt.
std::optional<FileDialogAnswer> FakeFileDialog::Show(const FileDialogRequest& request)
{
    log_.push_back(request.kind == FileDialogRequest::Kind::Open ? "Open dialog" : "Save dialog");
    if (paths.empty()) {
        return std::nullopt;
    }
    FileDialogAnswer answer{paths.front()};
    paths.pop_front();
    return answer;
}

DialogResult FakeNewGameDlg::Display()
{
    log_.push_back("New Game dialog");
    selected_ = answer;
    // An empty answer means Cancel; the selection is taken over in either case.
    return answer.empty() ? DialogResult::Cancel : DialogResult::Ok;
}

namespace {

// The answer of a naming dialog: OK with the answer, or Cancel with nothing.
DialogResult Answer(const FakeNamingAnswer& answer, FakeNamingAnswer& confirmed)
{
    // An empty name cancels and resets the confirmed answer to its default, so a cancelled dialog
    // leaves no earlier name behind.
    confirmed = answer.name.empty() ? FakeNamingAnswer{} : answer;
    return answer.name.empty() ? DialogResult::Cancel : DialogResult::Ok;
}

} // namespace

DialogResult FakeGamePropsDlg::Display()
{
    log_.push_back("Game Properties dialog");
    return Answer(answer, confirmed_);
}

DialogResult FakeNewMapDlg::Display()
{
    log_.push_back("New Map dialog");
    return Answer(answer, confirmed_);
}

DialogResult FakeMapPropsDlg::Display(const CMap& map)
{
    log_.push_back("Map Properties dialog " + map.Name());
    return Answer(answer, confirmed_);
}

void LoggingListener::NotifyOfNewContext()
{
    const auto context = GetApp()->Context();
    // Logs "none" when the application has no context; the game listener below does the same for a
    // missing game.
    log_.push_back("NewContext " + (context ? context->Id() : std::string("none")));
}

void LoggingListener::NotifyOfNewGame()
{
    const auto game = GetApp()->Game();
    log_.push_back("NewGame " + (game ? game->Name() : std::string("none")));
}

MenuFixture::MenuFixture(bool propertyDialogs) : withPropertyDialogs(propertyDialogs)
{
    DialogServices::Install(messages, files);
    // The context manager factory returns the shared moduleList, so modules added later through
    // AddModule are visible to the application.
    TestRoot{.persistMgr = Made<CPersistMgr>,
             .imageListMgr = [] { return std::make_shared<CImageListMgr>(GetApp()->Controls()); },
             .contextMgr = [this] { return moduleList; },
             .actionMgr = MadeOnRoot<CActionMgr>,
             .eventMgr = Made<CGameEventMgr>,
             .gui = [this] { return MakeGui(); },
             .time = rootTime}
        .Start();
    // Registering needs the event manager, which exists only after Start has built the root.
    GetApp()->EventMgr()->Register(listener);
    EventEntry::SetReport([this](const EventEntry::Failure& failure) { log.push_back("Report " + failure.whole); });
}

MenuFixture::~MenuFixture()
{
    EventEntry::SetReport(nullptr);
    DisposeApp();
    DialogServices::Install(std::make_shared<ScriptedMessageBox>(), std::make_shared<ScriptedFileDialog>());
}

// Property dialogs are supplied only when the fixture was built with them, and both file dialogs
// are created new on the application's Controls.
std::shared_ptr<CGui> MenuFixture::MakeGui() const
{
    CGui::Windows windows;
    windows.mainMdi = mainMdi;
    windows.newGameDlg = newGameDlg;
    if (withPropertyDialogs) {
        windows.newMapDlg = newMapDlg;
        windows.mapPropsDlg = mapPropsDlg;
        windows.gamePropsDlg = gamePropsDlg;
    }
    windows.saveFileDlg = std::make_shared<CSaveFileDlg>(*GetApp()->Controls());
    windows.openFileDlg = std::make_shared<COpenFileDlg>(*GetApp()->Controls());
    windows.fullScreenDlg = fullScreenDlg;
    windows.progressWin = progress;
    windows.aboutDlg = aboutDlg;
    windows.mousePointer = pointer;
    return std::make_shared<CGui>(std::move(windows));
}

FakeModule& MenuFixture::AddModule(const std::string& id)
{
    moduleList->modules.push_back(std::make_shared<FakeModule>(id, log));
    return *moduleList->modules.back();
}

void MenuFixture::MakeCurrent(const std::string& moduleId, bool withGame)
{
    // An unknown id gives position 0, which makes Context throw. The log is cleared last, so the
    // setup's CreateDefaultGame entry never reaches the test.
    const auto module = moduleList->Context(moduleList->PosOfContext(moduleId));
    GetApp()->SetContext(module);
    if (withGame) {
        GetApp()->SetGame(module->CreateDefaultGame());
    }
    log.clear();
}

void MenuFixture::SaveCurrentGameTo(const std::string& path)
{
    // Queues the path as the save dialog's answer before saving, then clears the log of the save's
    // entries.
    files->paths.push_back(path);
    GetApp()->PersistMgr()->SaveCurrentGameAs();
    log.clear();
}

std::shared_ptr<CVector<MenuItem>> MenuFixture::MakeItems(int count)
{
    auto items = std::make_shared<CVector<MenuItem>>();
    for (int i = 1; i <= count; ++i) {
        items->AddItem(std::make_shared<MenuItem>());
    }
    return items;
}

// Returns "hidden" for an invisible item; otherwise the caption followed by any state markers,
// e.g. "&New Game (disabled) (checked)".
std::string MenuFixture::Describe(const MenuItem& item)
{
    if (!item.Visible()) {
        return "hidden";
    }
    return item.Caption() + (item.Enabled() ? "" : " (disabled)") + (item.Checked() ? " (checked)" : "");
}

std::vector<std::string> MenuFixture::Describe(const CVector<MenuItem>& items, std::initializer_list<int> positions)
{
    std::vector<std::string> shown;
    for (const int position : positions) {
        shown.push_back(Describe(*items.Item(position)));
    }
    return shown;
}

void MenuFixture::Choose(MenuItem& item)
{
    // Runs the click through EventEntry the way an event would run, so a failure it reports
    // reaches the log through the hook set in the constructor.
    EventEntry::Run([&item] { item.Click(); });
}

CallLog MenuFixture::TakeLog()
{
    // Returns the log collected so far and leaves an empty one in its place.
    return std::exchange(log, {});
}
