#pragma once
// A root for the window tests: the real persistence, action and event managers over
// scripted dialog services, a shelf of scripted modules, the real main window (its popup
// menu on a scripted menu service) and a progress window that records what is done to it.
// Every call that the modules and the progress window see goes into one log.
#include "actions/RecordingListener.h"
#include "core/CVector.h"
#include "core/FProgressWin.h"
#include "core/IContextMgr.h"
#include "core/IManagerFactory.h"
#include "model/IGameContext.h"
#include "platform/ScriptedContextMenu.h"
#include "platform/ScriptedFileDialog.h"
#include "platform/ScriptedMessageBox.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

class CGame;
class mdiMain;

using CallLog = std::vector<std::string>;

// A module that logs its activation and deactivation, and can be told to fail activating.
class ScriptedModule final : public IGameContext {
public:
    ScriptedModule(std::string id, std::string caption, std::shared_ptr<CallLog> log);

    std::string Id() const override { return id_; }
    std::string Caption() const override { return caption_; }
    std::shared_ptr<::Picture> Picture() const override { return nullptr; }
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
    std::shared_ptr<CGame> CreateDefaultGame() override;
    std::shared_ptr<::Picture> MapPicture() const override { return nullptr; }
    std::int32_t MapWidth() const override { return -1; }
    std::int32_t MapHeight() const override { return -1; }
    std::shared_ptr<ImageList> PalletImgLst() const override { return nullptr; }
    std::shared_ptr<ImageList> DragImgLst() const override { return nullptr; }
    bool IsUserDefined() const override { return false; }
    std::shared_ptr<ImageList> UnitImgLst() const override { return nullptr; }
    std::shared_ptr<CVector<IToken>> Tokens() const override { return tokens_; }
    std::shared_ptr<CVector<IActionTool>> CustomTools() const override { return nullptr; }
    std::shared_ptr<CVector<IActionTool>> CustomActions() const override { return nullptr; }

    // The next activations raise this description; "" lets them pass.
    std::string failActivation;

private:
    std::string id_;
    std::string caption_;
    std::shared_ptr<CallLog> log_;
    std::shared_ptr<CVector<IToken>> tokens_ = std::make_shared<CVector<IToken>>();
};

class ModuleShelf final : public IContextMgr {
public:
    void Constructor(IProgressMonitor&) override {}
    void Dispose() override {}
    std::string TranslateExternalId(const std::string& id) const override { return id; }
    std::string TranslateInternalId(const std::string& id) const override { return id; }
    std::shared_ptr<IGameContext> Context(std::int32_t position) const override { return modules.Item(position); }
    std::int32_t ContextCount() const override { return modules.Count(); }
    std::int32_t PosOfContext(const std::string& id) const override;

    CVector<IGameContext> modules;
};

class RecordingProgress final : public FProgressWin {
public:
    explicit RecordingProgress(std::shared_ptr<CallLog> log) : log_(std::move(log)) {}
    void Load() override { log_->push_back("Progress Load"); }
    void Show() override { log_->push_back("Progress Show"); }
    void Hide() override { log_->push_back("Progress Hide"); }
    void Unload() override { log_->push_back("Progress Unload"); }
    void UpdateStatus(const std::string& message, float) override { log_->push_back("Progress " + message); }

private:
    std::shared_ptr<CallLog> log_;
};

class UiFixture : public testing::Test, public IManagerFactory {
protected:
    void SetUp() override;
    void TearDown() override;

    std::shared_ptr<IPersistMgr> CreatePersistMgr() override;
    std::shared_ptr<CImageListMgr> CreateImageListMgr() override { return nullptr; }
    std::shared_ptr<IContextMgr> CreateContextMgr() override { return shelf_; }
    std::shared_ptr<CActionMgr> CreateActionMgr() override;
    std::shared_ptr<CGameEventMgr> CreateEventMgr() override;
    std::shared_ptr<CGui> CreateGui() override;

    // A module on the shelf; it is the shelf's next position.
    std::shared_ptr<ScriptedModule> AddModule(const std::string& id, const std::string& caption);
    // Makes the module current (without activating it) and the game current, and tells the
    // main window of both.
    void Open(const std::shared_ptr<IGameContext>& module, const std::shared_ptr<CGame>& game);

    std::shared_ptr<CallLog> log_ = std::make_shared<CallLog>();
    std::shared_ptr<ModuleShelf> shelf_ = std::make_shared<ModuleShelf>();
    std::shared_ptr<ScriptedMessageBox> messages_ = std::make_shared<ScriptedMessageBox>();
    std::shared_ptr<ScriptedFileDialog> files_ = std::make_shared<ScriptedFileDialog>();
    std::shared_ptr<ScriptedContextMenu> popupScreen_ = std::make_shared<ScriptedContextMenu>();
    std::shared_ptr<RecordingListener> listener_ = std::make_shared<RecordingListener>();
    std::shared_ptr<mdiMain> main_;
};
