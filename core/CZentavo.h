#pragma once
// The application root: creates and owns every manager for the whole run in a fixed
// order, keeps the shutdown queue and gives the program its name. Dispose releases the
// managers in exactly the reverse order.
#include "core/CVector.h"
#include "core/IShutdownTask.h"
#include "platform/runtime/MonotonicClock.h"

#include <memory>
#include <string>

class CActionMgr;
class CClock;
class CConfiguration;
class CControlHost;
class CDebug;
class CDragDropMgr;
class CGame;
class CGameEventMgr;
class CGui;
class CIdMaker;
class CImageListMgr;
class CZlib;
class IContextMgr;
class IGameContext;
class IManagerFactory;
class IPersistMgr;
class IProgressMonitor;

class CZentavo {
public:
    // Tick counts and deferred calls take their time from the given clock.
    explicit CZentavo(std::shared_ptr<const MonotonicClock> time = MonotonicClock::System()) : time_(std::move(time)) {}
    ~CZentavo();
    CZentavo(const CZentavo&) = delete;
    CZentavo& operator=(const CZentavo&) = delete;

    // Creates every manager, reporting on the monitor. Called once, after the root has
    // been made reachable through GetApp. The managers of the layers above core come from
    // the factory; without one they stay empty.
    void Constructor(IProgressMonitor& monitor, IManagerFactory* managers = nullptr);
    // Runs the shutdown tasks and releases everything; only the first call does anything.
    void Dispose();

    std::string Name() const { return "Zentavo"; }

    std::shared_ptr<CControlHost> Controls() const { return controls_; }
    std::shared_ptr<const CIdMaker> IdMaker() const { return idMaker_; }
    std::shared_ptr<CDebug> Trace() const { return trace_; }
    std::shared_ptr<IPersistMgr> PersistMgr() const { return persistMgr_; }
    std::shared_ptr<CConfiguration> Config() const { return config_; }
    std::shared_ptr<CZlib> Zlib() const { return zlib_; }
    std::shared_ptr<CImageListMgr> ImageListMgr() const { return imageListMgr_; }
    std::shared_ptr<IContextMgr> ContextMgr() const { return contextMgr_; }
    std::shared_ptr<CClock> Clock() const { return clock_; }
    // The clock that tick counts and deferred calls read.
    std::shared_ptr<const MonotonicClock> Time() const { return time_; }
    std::shared_ptr<CDragDropMgr> DragDropMgr() const { return dragDropMgr_; }
    std::shared_ptr<CActionMgr> ActionMgr() const { return actionMgr_; }
    std::shared_ptr<CGameEventMgr> EventMgr() const { return eventMgr_; }
    // The window holder: the windows and dialogs, behind the contracts the layers below reach.
    std::shared_ptr<CGui> Gui() const { return gui_; }

    // The current game, or an empty reference. Setting it raises no event.
    std::shared_ptr<CGame> Game() const { return game_; }
    void SetGame(std::shared_ptr<CGame> game) { game_ = std::move(game); }
    // The current game module, or an empty reference. Setting it neither activates nor
    // deactivates a module and raises no event: its callers do those.
    std::shared_ptr<IGameContext> Context() const { return context_; }
    void SetContext(std::shared_ptr<IGameContext> context) { context_ = std::move(context); }

    // Queues a task to run at shutdown, first queued first.
    void ExecuteOnShutdown(std::shared_ptr<IShutdownTask> task);
    bool Disposed() const { return disposed_; }

private:
    void RunShutdownTasks();

    std::shared_ptr<const MonotonicClock> time_;
    std::shared_ptr<CZlib> zlib_;
    std::shared_ptr<CControlHost> controls_;
    std::shared_ptr<const CIdMaker> idMaker_;
    std::shared_ptr<CDebug> trace_;
    std::shared_ptr<IPersistMgr> persistMgr_;
    std::shared_ptr<CConfiguration> config_;
    std::shared_ptr<CImageListMgr> imageListMgr_;
    std::shared_ptr<IContextMgr> contextMgr_;
    std::shared_ptr<CClock> clock_;
    std::shared_ptr<CDragDropMgr> dragDropMgr_;
    std::shared_ptr<CGui> gui_;
    std::shared_ptr<CActionMgr> actionMgr_;
    std::shared_ptr<CGame> game_;
    std::shared_ptr<IGameContext> context_;
    std::shared_ptr<CVector<IShutdownTask>> shutdownQueue_;
    std::shared_ptr<CGameEventMgr> eventMgr_;
    bool disposed_ = false;
};
