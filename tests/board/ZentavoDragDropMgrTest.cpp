// The drag-and-drop manager as a part of the application root.
#include "actions/CActionMgr.h"
#include "board/CDragDropMgr.h"
#include "core/CClock.h"
#include "core/IManagerFactory.h"
#include "core/MMain.h"
#include "support/SilentMonitor.h"

#include <gtest/gtest.h>

namespace {

// Makes the drag-and-drop and action managers and notes what the root held when it made
// and released the drag-and-drop manager.
class Managers final : public IManagerFactory {
public:
    std::shared_ptr<IPersistMgr> CreatePersistMgr() override { return nullptr; }
    std::shared_ptr<IContextMgr> CreateContextMgr() override { return nullptr; }
    std::shared_ptr<CImageListMgr> CreateImageListMgr() override { return nullptr; }
    std::shared_ptr<CDragDropMgr> CreateDragDropMgr() override
    {
        madeAfter = Held();
        return std::shared_ptr<CDragDropMgr>(new CDragDropMgr(nullptr), [this](CDragDropMgr* manager) {
            releasedWhile = Held();
            delete manager;
        });
    }
    std::shared_ptr<CActionMgr> CreateActionMgr() override { return std::make_shared<CActionMgr>(); }
    std::shared_ptr<CGameEventMgr> CreateEventMgr() override { return nullptr; }
    std::shared_ptr<CGui> CreateGui() override { return nullptr; }

    // "clock, action manager" as far as the root holds them.
    static std::string Held()
    {
        const auto app = GetApp();
        return std::string(app && app->Clock() ? "clock" : "no clock") + ", " +
               (app && app->ActionMgr() ? "action manager" : "no action manager");
    }

    std::string madeAfter;
    std::string releasedWhile;
};

} // namespace

TEST(ZentavoDragDropMgrTest, IsMadeAfterTheClockBeforeTheActionMgrAndReleasedInReverse)
{
    SilentMonitor monitor;
    Managers managers;
    CreateApp()->Constructor(monitor, &managers);
    EXPECT_EQ(managers.madeAfter, "clock, no action manager");
    const std::weak_ptr<CDragDropMgr> manager = GetApp()->DragDropMgr();
    ASSERT_FALSE(manager.expired());
    GetApp()->Dispose();
    EXPECT_TRUE(manager.expired());
    EXPECT_EQ(managers.releasedWhile, "clock, no action manager");
    DisposeApp();
}
