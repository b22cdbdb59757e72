/*
 * Builds a test's application root: Start creates it on the chosen clock and runs its Constructor
 * with a factory that answers each manager request by calling the matching TestRoot maker, or with
 * null when that maker is empty.
 */
#include "support/TestRoot.h"

#include "core/IManagerFactory.h"
#include "core/MMain.h"
#include "support/SilentMonitor.h"

namespace {

// The root's factory over the test's makers.
class Factory final : public IManagerFactory {
public:
    explicit Factory(const TestRoot& root) : root_(root) {}

    std::shared_ptr<IPersistMgr> CreatePersistMgr() override { return Make(root_.persistMgr); }
    std::shared_ptr<CImageListMgr> CreateImageListMgr() override { return Make(root_.imageListMgr); }
    std::shared_ptr<IContextMgr> CreateContextMgr() override { return Make(root_.contextMgr); }
    std::shared_ptr<CDragDropMgr> CreateDragDropMgr() override { return Make(root_.dragDropMgr); }
    std::shared_ptr<CActionMgr> CreateActionMgr() override { return Make(root_.actionMgr); }
    std::shared_ptr<CGameEventMgr> CreateEventMgr() override { return Make(root_.eventMgr); }
    std::shared_ptr<CGui> CreateGui() override { return Make(root_.gui); }

private:
    template <class Manager>
    static std::shared_ptr<Manager> Make(const TestRoot::Maker<Manager>& maker)
    {
        // An empty maker yields null, which leaves that manager out of the root.
        return maker ? maker() : nullptr;
    }

    // Only a reference: the factory lives on Start's stack, for the Constructor call alone.
    const TestRoot& root_;
};

} // namespace

std::shared_ptr<CZentavo> TestRoot::Start(IProgressMonitor& monitor) const
{
    Factory factory(*this);
    auto app = CreateApp(time);
    app->Constructor(monitor, &factory);
    return app;
}

std::shared_ptr<CZentavo> TestRoot::Start() const
{
    SilentMonitor monitor;
    return Start(monitor);
}
