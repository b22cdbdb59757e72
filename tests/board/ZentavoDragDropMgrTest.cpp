// The drag-and-drop manager as a part of the application root.
#include "actions/CActionMgr.h"
#include "board/CDragDropMgr.h"
#include "core/CClock.h"
#include "core/MMain.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

namespace {

// Makes the drag-and-drop and action managers and notes what the root held when it made
// and released the drag-and-drop manager.
struct Managers {
    TestRoot Root()
    {
        return {.dragDropMgr =
                    [this] {
                        madeAfter = Held();
                        return std::shared_ptr<CDragDropMgr>(new CDragDropMgr(nullptr), [this](CDragDropMgr* manager) {
                            releasedWhile = Held();
                            delete manager;
                        });
                    },
                .actionMgr = Made<CActionMgr>};
    }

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
    Managers managers;
    managers.Root().Start();
    EXPECT_EQ(managers.madeAfter, "clock, no action manager");
    const std::weak_ptr<CDragDropMgr> manager = GetApp()->DragDropMgr();
    ASSERT_FALSE(manager.expired());
    GetApp()->Dispose();
    EXPECT_TRUE(manager.expired());
    EXPECT_EQ(managers.releasedWhile, "clock, no action manager");
    DisposeApp();
}
