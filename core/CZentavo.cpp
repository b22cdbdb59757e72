#include "core/CZentavo.h"

#include "core/CClock.h"
#include "core/CConfiguration.h"
#include "core/CControlHost.h"
#include "core/CDebug.h"
#include "core/CIdMaker.h"
#include "core/CProgramFolders.h"
#include "core/CZlib.h"
#include "core/IContextMgr.h"
#include "core/IManagerFactory.h"
#include "core/IProgressMonitor.h"
#include "platform/runtime/Timer.h"

#include <exception>

CZentavo::~CZentavo()
{
    try {
        Dispose();
    } catch (...) {
        // A destructor cannot report; Dispose has released what it could.
    }
}

void CZentavo::Constructor(IProgressMonitor& monitor, IManagerFactory* managers)
{
    monitor.UpdateStatus("Initializing...", 0.2f);

    // The order is a requirement: each manager may use the ones made before it.
    controls_ = std::make_shared<CControlHost>();
    idMaker_ = std::make_shared<CIdMaker>();
    trace_ = std::make_shared<CDebug>(CProgramFolders::GetAppPath());
    if (managers != nullptr) {
        persistMgr_ = managers->CreatePersistMgr();
    }
    config_ = std::make_shared<CConfiguration>(Name());
    zlib_ = std::make_shared<CZlib>();
    if (managers != nullptr) {
        imageListMgr_ = managers->CreateImageListMgr();
        contextMgr_ = managers->CreateContextMgr();
    }
    clock_ = std::make_shared<CClock>(controls_->GetControlAs<Timer>("tmrAlarm"), trace_, time_);
    if (managers != nullptr) {
        dragDropMgr_ = managers->CreateDragDropMgr();
        actionMgr_ = managers->CreateActionMgr();
        eventMgr_ = managers->CreateEventMgr();
    }

    trace_->EnterMethod("Constructor", "CZentavo");
    if (contextMgr_) {
        contextMgr_->Constructor(monitor);
    }
    // The windows come after the game modules are loaded.
    if (managers != nullptr) {
        gui_ = managers->CreateGui();
    }
    monitor.UpdateStatus("Finished...", 0.2f);
    monitor.UpdateStatus("", 0.2f);
    trace_->ExitMethod();
}

void CZentavo::ExecuteOnShutdown(std::shared_ptr<IShutdownTask> task)
{
    if (!shutdownQueue_) {
        shutdownQueue_ = std::make_shared<CVector<IShutdownTask>>();
    }
    shutdownQueue_->AddItem(std::move(task));
}

void CZentavo::RunShutdownTasks()
{
    // A construction that stopped half-way may have left no trace; the tasks still run.
    const auto note = [this](const std::string& line) {
        if (trace_) {
            trace_->DenoteMethod(line);
        }
    };
    if (trace_) {
        trace_->EnterMethod("Dispose", "CZentavo");
    }
    const int count = shutdownQueue_->Count(); // a task queued meanwhile does not run
    note(std::to_string(count) + " tasks to execute");
    for (int i = 1; i <= count; ++i) {
        try {
            shutdownQueue_->Item(i)->Execute();
        } catch (const std::exception& error) {
            // One failing task must not keep the others (module installations) from running.
            note(std::string("Shutdown task failed: ") + error.what());
        }
    }
    if (trace_) {
        trace_->ExitMethod();
    }
}

void CZentavo::Dispose()
{
    if (disposed_) {
        return;
    }
    disposed_ = true;
    if (shutdownQueue_) {
        RunShutdownTasks();
    }
    if (contextMgr_) {
        contextMgr_->Dispose();
    }
    context_.reset();
    game_.reset();
    // Reverse order of creation.
    gui_.reset();
    eventMgr_.reset();
    actionMgr_.reset();
    dragDropMgr_.reset();
    clock_.reset();
    contextMgr_.reset();
    imageListMgr_.reset();
    zlib_.reset();
    config_.reset();
    persistMgr_.reset();
    trace_.reset();
    idMaker_.reset();
    controls_.reset();
}
