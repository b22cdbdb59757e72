#include "UiFixture.h"

#include "actions/CActionMgr.h"
#include "core/CGui.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/ModelTestSupport.h"
#include "model/files/COpenFileDlg.h"
#include "model/files/CPersistMgr.h"
#include "model/files/CSaveFileDlg.h"
#include "platform/DialogServices.h"
#include "platform/RuntimeError.h"
#include "support/SilentMonitor.h"
#include "ui/mdiMain.h"

ScriptedModule::ScriptedModule(std::string id, std::string caption, std::shared_ptr<CallLog> log)
    : id_(std::move(id)), caption_(std::move(caption)), log_(std::move(log))
{
}

void ScriptedModule::Activate(IProgressMonitor& monitor)
{
    log_->push_back("Activate " + id_);
    monitor.UpdateStatus("Loading " + caption_, 0);
    if (!failActivation.empty()) {
        throw RuntimeError(Errors::InvalidPicture, "ScriptedModule.Activate", failActivation);
    }
}

void ScriptedModule::Deactivate()
{
    log_->push_back("Deactivate " + id_);
}

std::shared_ptr<CGame> ScriptedModule::CreateDefaultGame()
{
    return MakeGame(1, 3);
}

std::int32_t ModuleShelf::PosOfContext(const std::string& id) const
{
    for (int position = 1; position <= modules.Count(); ++position) {
        if (modules.Item(position)->Id() == id) {
            return position;
        }
    }
    return 0;
}

void UiFixture::SetUp()
{
    DialogServices::Install(messages_, files_);
    SilentMonitor monitor;
    CreateApp()->Constructor(monitor, this);
    GetApp()->EventMgr()->Register(listener_);
    main_->Load();
}

void UiFixture::TearDown()
{
    DisposeApp();
    main_.reset();
    DialogServices::Install(std::make_shared<ScriptedMessageBox>(), std::make_shared<ScriptedFileDialog>());
}

std::shared_ptr<IPersistMgr> UiFixture::CreatePersistMgr()
{
    return std::make_shared<CPersistMgr>();
}

std::shared_ptr<CActionMgr> UiFixture::CreateActionMgr()
{
    return std::make_shared<CActionMgr>();
}

std::shared_ptr<CGameEventMgr> UiFixture::CreateEventMgr()
{
    return std::make_shared<CGameEventMgr>();
}

std::shared_ptr<CGui> UiFixture::CreateGui()
{
    const auto controls = GetApp()->Controls();
    main_ = std::make_shared<mdiMain>(popupScreen_);
    CGui::Windows windows;
    windows.mainMdi = main_;
    windows.saveFileDlg = std::make_shared<CSaveFileDlg>(*controls);
    windows.openFileDlg = std::make_shared<COpenFileDlg>(*controls);
    windows.progressWin = std::make_shared<RecordingProgress>(log_);
    return std::make_shared<CGui>(std::move(windows));
}

std::shared_ptr<ScriptedModule> UiFixture::AddModule(const std::string& id, const std::string& caption)
{
    auto module = std::make_shared<ScriptedModule>(id, caption, log_);
    shelf_->modules.AddItem(module);
    return module;
}

void UiFixture::Open(const std::shared_ptr<IGameContext>& module, const std::shared_ptr<CGame>& game)
{
    GetApp()->SetContext(module);
    GetApp()->EventMgr()->NotifyOfNewContext(nullptr);
    GetApp()->SetGame(game);
    GetApp()->EventMgr()->NotifyOfNewGame(nullptr);
    listener_->Take();
}
