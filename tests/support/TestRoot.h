#pragma once
// The application root of a test or a benchmark: made reachable through GetApp and then
// constructed with the managers the test names; every manager it leaves out stays empty.
// Each maker runs when the root asks for its manager, in the root's own order, so that it
// may use what the root made before it. The test disposes of the root (DisposeApp).
//
//     TestRoot{.actionMgr = MadeOnRoot<CActionMgr>, .eventMgr = Made<CGameEventMgr>}.Start(monitor);
#include "core/IManagerFactory.h"
#include "core/MMain.h"
#include "platform/runtime/MonotonicClock.h"

#include <functional>
#include <memory>

class CZentavo;
class IProgressMonitor;

struct TestRoot {
    template <class Manager>
    using Maker = std::function<std::shared_ptr<Manager>()>;

    Maker<IPersistMgr> persistMgr{};
    Maker<CImageListMgr> imageListMgr{};
    Maker<IContextMgr> contextMgr{};
    Maker<CDragDropMgr> dragDropMgr{};
    Maker<CActionMgr> actionMgr{};
    Maker<CGameEventMgr> eventMgr{};
    Maker<CGui> gui{};
    // Where the root takes its tick counts and deferred calls' time from.
    std::shared_ptr<const MonotonicClock> time = MonotonicClock::System();

    // Creates the root and runs its Constructor, reporting on the monitor (on none without
    // one). Returns the root.
    std::shared_ptr<CZentavo> Start(IProgressMonitor& monitor) const;
    std::shared_ptr<CZentavo> Start() const;
};

// The maker of a manager that needs no arguments.
template <class Manager>
std::shared_ptr<Manager> Made()
{
    return std::make_shared<Manager>();
}

// The maker of a manager that works on the running root (the action manager).
template <class Manager>
std::shared_ptr<Manager> MadeOnRoot()
{
    return std::make_shared<Manager>(GetApp());
}
