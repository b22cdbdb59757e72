#pragma once
// A root for the menu handlers' tests: the real persistence manager, history, broadcaster,
// game terminator and file dialog wrappers, with fakes behind every window and service.
// Every fake writes what is done to it into one log, in the order it happens, so that a
// test can compare whole sequences: "Activate B", "Progress Show", "NewContext B",
// "Message Removal of ...", "Open dialog", "Wait", ... A failure of a chosen command is
// reported as the event loop's entry reports it, as "Report <description>".
#include "actions/IActionTool.h"
#include "core/CVector.h"
#include "core/FGamePropsDlg.h"
#include "core/FMainMdi.h"
#include "core/FMapPropsDlg.h"
#include "core/FNewGameDlg.h"
#include "core/FNewMapDlg.h"
#include "core/FProgressWin.h"
#include "core/IContextMgr.h"
#include "model/CGameEventListenerBase.h"
#include "model/IGameContext.h"
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MessageBox.h"
#include "platform/input/ScreenPointer.h"
#include "platform/windows/MenuItem.h"
#include "support/ManualClock.h"
#include "support/TempDir.h"
#include "ui/FAboutDlg.h"
#include "ui/FFullScreenDlg.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

class CGame;
class CGui;

using CallLog = std::vector<std::string>;

// A module that writes its activation, deactivation and starting games into the log.
class FakeModule final : public IGameContext {
public:
    FakeModule(std::string id, CallLog& log);

    bool failActivation = false;
    bool noStartingGame = false;
    std::shared_ptr<::Picture> picture;
    std::shared_ptr<CVector<IActionTool>> customActions = std::make_shared<CVector<IActionTool>>();
    std::shared_ptr<CVector<IActionTool>> customTools = std::make_shared<CVector<IActionTool>>();

    std::string Id() const override { return id_; }
    std::string Caption() const override { return "Module " + id_; }
    std::shared_ptr<::Picture> Picture() const override { return picture; }
    std::string FontName() const override { return "Arial"; }
    float FontSize() const override { return 8.0f; }
    bool HasTransparentLabel() const override { return false; }
    std::string MultiplierPrefix() const override { return "x"; }
    std::int32_t LabelForeColor() const override { return 65535; }
    std::int32_t LabelBackColor() const override { return 0; }
    std::int32_t LabelMovedColor() const override { return 65280; }
    std::string FileExtension() const override { return "qxf"; }
    std::string FileCaption() const override { return "Test Games"; }
    void Initialize(std::shared_ptr<CModuleDefinition>, std::shared_ptr<CResFileMgr>) override {}
    void Activate(IProgressMonitor& monitor) override;
    void Deactivate() override;
    void Dispose() override {}
    // A game named "Start <id>" of one group holding the maps "1.1" and "1.2".
    std::shared_ptr<CGame> CreateDefaultGame() override;
    std::shared_ptr<::Picture> MapPicture() const override { return nullptr; }
    std::int32_t MapWidth() const override { return -1; }
    std::int32_t MapHeight() const override { return -1; }
    std::shared_ptr<ImageList> PalletImgLst() const override { return nullptr; }
    std::shared_ptr<ImageList> DragImgLst() const override { return nullptr; }
    bool IsUserDefined() const override { return false; }
    std::shared_ptr<ImageList> UnitImgLst() const override { return nullptr; }
    std::shared_ptr<CVector<IToken>> Tokens() const override { return tokens_; }
    std::shared_ptr<CVector<IActionTool>> CustomTools() const override { return customTools; }
    std::shared_ptr<CVector<IActionTool>> CustomActions() const override { return customActions; }

private:
    std::string id_;
    CallLog& log_;
    std::shared_ptr<CVector<IToken>> tokens_ = std::make_shared<CVector<IToken>>();
};

// A module command that writes "Invoke <caption>" into the log.
class FakeTool final : public IActionTool {
public:
    FakeTool(std::string caption, CallLog& log) : caption_(std::move(caption)), log_(log) {}
    std::string Caption() const override { return caption_; }
    void Invoke(CActionMgr&) override { log_.push_back("Invoke " + caption_); }

private:
    std::string caption_;
    CallLog& log_;
};

// The loaded modules as a plain list.
class FakeModuleList final : public IContextMgr {
public:
    void Constructor(IProgressMonitor&) override {}
    void Dispose() override {}
    std::string TranslateExternalId(const std::string& id) const override { return id; }
    std::string TranslateInternalId(const std::string& id) const override { return id; }
    std::shared_ptr<IGameContext> Context(std::int32_t position) const override;
    std::int32_t ContextCount() const override { return static_cast<std::int32_t>(modules.size()); }
    std::int32_t PosOfContext(const std::string& id) const override;

    std::vector<std::shared_ptr<FakeModule>> modules;
};

class FakeProgressWin final : public FProgressWin {
public:
    explicit FakeProgressWin(CallLog& log) : log_(log) {}
    void Load() override { log_.push_back("Progress Load"); }
    void Show() override { log_.push_back("Progress Show"); }
    void Hide() override { log_.push_back("Progress Hide"); }
    void Unload() override { log_.push_back("Progress Unload"); }
    void UpdateStatus(const std::string&, float) override {}

private:
    CallLog& log_;
};

class FakeMainMdi final : public FMainMdi {
public:
    explicit FakeMainMdi(CallLog& log) : log_(log) {}
    void Load() override {}
    void Show() override {}
    void Hide() override {}
    void Unload() override { log_.push_back("Main Unload"); }
    void SetFocus() override {}
    WindowHandle AsOwner() const override { return {}; }
    std::shared_ptr<FBoardMdc> BoardMdc() const override { return boardMdc; }
    std::shared_ptr<FMapTextWin> MapTextWin() const override { return mapTextWin; }
    std::shared_ptr<CPopupMenu> PopupMenu() const override { return nullptr; }
    void NotifyPictureLost(const std::string& /*module*/, const std::string& picture,
                           PictureLoss::Reason /*reason*/) override
    {
        log_.push_back("Picture lost " + picture);
    }

    std::shared_ptr<FBoardMdc> boardMdc;
    std::shared_ptr<FMapTextWin> mapTextWin;

private:
    CallLog& log_;
};

class FakeFullScreenDlg final : public FFullScreenDlg {
public:
    explicit FakeFullScreenDlg(CallLog& log) : log_(log) {}
    void Display() override { log_.push_back("Full Screen"); }

private:
    CallLog& log_;
};

class FakePointer final : public ScreenPointer {
public:
    explicit FakePointer(CallLog& log) : log_(log) {}
    void SetMousePointer(int shape) override
    {
        log_.push_back(shape == kHourglass ? "Wait" : shape == kDefault ? "Default" : std::to_string(shape));
    }
    void SetMouseIcon(int) override {}

private:
    CallLog& log_;
};

// Writes the first line of each message into the log and answers with the queued answers;
// with none queued, as a user pressing the first button.
class FakeMessageBox final : public MessageBox {
public:
    explicit FakeMessageBox(CallLog& log) : log_(log) {}
    MessageBoxResult Show(const MessageBoxRequest& request) override;

    std::deque<MessageBoxResult> answers;
    std::vector<MessageBoxRequest> shown;

private:
    CallLog& log_;
};

// Answers with the queued answers; with none queued, as a cancelled dialog.
class FakeFileDialog final : public FileDialog {
public:
    explicit FakeFileDialog(CallLog& log) : log_(log) {}
    std::optional<FileDialogAnswer> Show(const FileDialogRequest& request) override;

    std::deque<std::string> paths;

private:
    CallLog& log_;
};

// The dialogs of the Game and File menus, answered from the test's fields.
class FakeNewGameDlg final : public FNewGameDlg {
public:
    explicit FakeNewGameDlg(CallLog& log) : log_(log) {}
    DialogResult Display() override;
    std::string SelectedGameId() const override { return selected_; }

    // The module confirmed with OK; "" answers Cancel.
    std::string answer;

private:
    CallLog& log_;
    std::string selected_;
};

// Name and remarks dialogs; an empty name answers Cancel.
struct FakeNamingAnswer {
    std::string name;
    std::string remarks;
    bool protect = false;
};

class FakeGamePropsDlg final : public FGamePropsDlg {
public:
    explicit FakeGamePropsDlg(CallLog& log) : log_(log) {}
    DialogResult Display() override;
    std::string Name() const override { return confirmed_.name; }
    std::string Remarks() const override { return confirmed_.remarks; }

    FakeNamingAnswer answer;

private:
    CallLog& log_;
    FakeNamingAnswer confirmed_;
};

class FakeNewMapDlg final : public FNewMapDlg {
public:
    explicit FakeNewMapDlg(CallLog& log) : log_(log) {}
    DialogResult Display() override;
    std::string Name() const override { return confirmed_.name; }
    std::string Remarks() const override { return confirmed_.remarks; }

    FakeNamingAnswer answer;

private:
    CallLog& log_;
    FakeNamingAnswer confirmed_;
};

class FakeMapPropsDlg final : public FMapPropsDlg {
public:
    explicit FakeMapPropsDlg(CallLog& log) : log_(log) {}
    DialogResult Display(const CMap& map) override;
    std::string Name() const override { return confirmed_.name; }
    std::string Remarks() const override { return confirmed_.remarks; }
    bool Protected() const override { return confirmed_.protect; }

    FakeNamingAnswer answer;

private:
    CallLog& log_;
    FakeNamingAnswer confirmed_;
};

class FakeAboutDlg final : public FAboutDlg {
public:
    explicit FakeAboutDlg(CallLog& log) : log_(log) {}
    void Display() override { log_.push_back("About box"); }

private:
    CallLog& log_;
};

// Writes "NewContext <module id>" and "NewGame <game name>" ("none" when there is none)
// and the map events into the log.
class LoggingListener final : public CGameEventListenerBase {
public:
    explicit LoggingListener(CallLog& log) : log_(log) {}
    void NotifyOfGameEdit() override { log_.push_back("GameEdit"); }
    void NotifyOfGroupAdd(const std::string& groupId) override { log_.push_back("GroupAdd " + groupId); }
    void NotifyOfGroupSwitch(const std::string&, const std::string&) override { log_.push_back("GroupSwitch"); }
    void NotifyOfMapAdd(const std::string&) override { log_.push_back("MapAdd"); }
    void NotifyOfMapDelete(const std::string& mapId) override { log_.push_back("MapDelete " + mapId); }
    void NotifyOfMapEdit(const std::string& mapId) override { log_.push_back("MapEdit " + mapId); }
    void NotifyOfMapSwitch(const std::string& oldMapId, const std::string& newMapId) override
    {
        log_.push_back("MapSwitch " + oldMapId + " " + newMapId);
    }
    void NotifyOfNewContext() override;
    void NotifyOfNewGame() override;

private:
    CallLog& log_;
};

class MenuFixture {
public:
    // Without the property dialogs the window holder has none of the three, as in a
    // program that lacks them.
    explicit MenuFixture(bool propertyDialogs = true);
    ~MenuFixture();
    MenuFixture(const MenuFixture&) = delete;
    MenuFixture& operator=(const MenuFixture&) = delete;

    // Installs a module "Module <id>".
    FakeModule& AddModule(const std::string& id);
    // Makes the installed module current, as if it had been activated, and optionally its
    // starting game the current game; nothing is logged.
    void MakeCurrent(const std::string& moduleId, bool withGame = true);
    // Writes the current game to the path as a game file of the current module.
    void SaveCurrentGameTo(const std::string& path);

    // The menu's items, each visible and enabled, for a handler's Constructor.
    static std::shared_ptr<CVector<MenuItem>> MakeItems(int count);
    // What the open menu shows of the item: "hidden", or its caption followed by
    // " (disabled)" when it cannot be chosen and " (checked)" when it carries a check mark.
    static std::string Describe(const MenuItem& item);
    // Describes the items at the positions.
    static std::vector<std::string> Describe(const CVector<MenuItem>& items, std::initializer_list<int> positions);
    // Chooses the item as the menu bar does: a failure is reported ("Report <description>"
    // in the log), never thrown.
    static void Choose(MenuItem& item);
    // The log since the last call.
    CallLog TakeLog();

    // The root's time, which moves only when the test says so.
    std::shared_ptr<ManualClock> rootTime = std::make_shared<ManualClock>();
    TempDir folder;
    CallLog log;
    std::shared_ptr<FakeModuleList> moduleList = std::make_shared<FakeModuleList>();
    std::shared_ptr<FakeMessageBox> messages = std::make_shared<FakeMessageBox>(log);
    std::shared_ptr<FakeFileDialog> files = std::make_shared<FakeFileDialog>(log);
    std::shared_ptr<FakePointer> pointer = std::make_shared<FakePointer>(log);
    std::shared_ptr<FakeMainMdi> mainMdi = std::make_shared<FakeMainMdi>(log);
    std::shared_ptr<FakeProgressWin> progress = std::make_shared<FakeProgressWin>(log);
    std::shared_ptr<FakeNewGameDlg> newGameDlg = std::make_shared<FakeNewGameDlg>(log);
    std::shared_ptr<FakeGamePropsDlg> gamePropsDlg = std::make_shared<FakeGamePropsDlg>(log);
    std::shared_ptr<FakeNewMapDlg> newMapDlg = std::make_shared<FakeNewMapDlg>(log);
    std::shared_ptr<FakeMapPropsDlg> mapPropsDlg = std::make_shared<FakeMapPropsDlg>(log);
    std::shared_ptr<FakeFullScreenDlg> fullScreenDlg = std::make_shared<FakeFullScreenDlg>(log);
    std::shared_ptr<FakeAboutDlg> aboutDlg = std::make_shared<FakeAboutDlg>(log);
    bool withPropertyDialogs;
    std::shared_ptr<LoggingListener> listener = std::make_shared<LoggingListener>(log);

private:
    // The window holder of the fakes above.
    std::shared_ptr<CGui> MakeGui() const;
};
