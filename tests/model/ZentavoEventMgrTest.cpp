// The event manager and the current game as parts of the application root.
#include "ModelTestSupport.h"

#include "core/CClock.h"
#include "core/CGui.h"
#include "core/MMain.h"
#include "model/CGameEventMgr.h"
#include "support/SilentMonitor.h"
#include "support/TestRoot.h"

#include <gtest/gtest.h>

namespace {

// Makes the event manager and the window holder and notes what the root held when it made
// and released them.
struct Managers {
    // Each factory records, when it builds its part, whether the part that should already exist is
    // on the root. Each custom deleter records, when its part is destroyed, whether that earlier
    // part is still there. The tests read the four flags after Start and Dispose.
    TestRoot Root()
    {
        return {.eventMgr =
                    [this] {
                        clockBeforeEventMgr = GetApp()->Clock() != nullptr;
                        return std::shared_ptr<CGameEventMgr>(new CGameEventMgr, [this](CGameEventMgr* events) {
                            // GetApp() is checked before it is used because the deleter may run
                            // after the root itself is gone.
                            clockAtRelease = GetApp() && GetApp()->Clock() != nullptr;
                            delete events;
                        });
                    },
                .gui =
                    [this] {
                        eventMgrBeforeGui = GetApp()->EventMgr() != nullptr;
                        return std::shared_ptr<CGui>(new CGui({}), [this](CGui* gui) {
                            eventMgrAtGuiRelease = GetApp() && GetApp()->EventMgr() != nullptr;
                            delete gui;
                        });
                    }};
    }

    bool clockBeforeEventMgr = false;
    bool clockAtRelease = false;
    bool eventMgrBeforeGui = false;
    bool eventMgrAtGuiRelease = false;
};

class ZentavoEventMgrTest : public testing::Test {
protected:
    // Disposes the application after every test, so the next test starts without a root.
    void TearDown() override { DisposeApp(); }

    OwnProgramFolder folder;
    SilentMonitor monitor;
    Managers managers;
};

} // namespace

TEST_F(ZentavoEventMgrTest, EventMgrIsMadeAfterTheClockAndReleasedBeforeIt)
{
    managers.Root().Start(monitor);
    EXPECT_TRUE(managers.clockBeforeEventMgr);
    const std::weak_ptr<CGameEventMgr> events = GetApp()->EventMgr();
    ASSERT_FALSE(events.expired());
    // Dispose must drop the root's strong reference. Because the weak_ptr does not keep the
    // manager alive, its expiry shows the manager was destroyed, and by then the deleter has
    // recorded whether the clock was still present.
    GetApp()->Dispose();
    EXPECT_TRUE(events.expired());
    EXPECT_TRUE(managers.clockAtRelease);
    EXPECT_EQ(GetApp()->EventMgr(), nullptr);
}

TEST_F(ZentavoEventMgrTest, WindowHolderIsMadeLastAndReleasedFirst)
{
    managers.Root().Start(monitor);
    EXPECT_TRUE(managers.eventMgrBeforeGui);
    const std::weak_ptr<CGui> gui = GetApp()->Gui();
    ASSERT_FALSE(gui.expired());
    GetApp()->Dispose();
    EXPECT_TRUE(gui.expired());
    EXPECT_TRUE(managers.eventMgrAtGuiRelease);
}

TEST_F(ZentavoEventMgrTest, RootWithoutFactoryHasNoEventMgr)
{
    // Constructor alone, without a TestRoot and Start, has no event manager factory, so the
    // manager stays null.
    CreateApp()->Constructor(monitor);
    EXPECT_EQ(GetApp()->EventMgr(), nullptr);
}

TEST_F(ZentavoEventMgrTest, CurrentGameIsStoredAndReleasedAtDispose)
{
    managers.Root().Start(monitor);
    auto game = MakeGame(1, 1);
    // The weak_ptr watches the game without owning it, so its expiry after Dispose shows that the
    // root held the last reference.
    const std::weak_ptr<CGame> watch = game;
    GetApp()->SetGame(game);
    EXPECT_EQ(GetApp()->Game(), game);
    GetApp()->SetGame(nullptr);
    EXPECT_EQ(GetApp()->Game(), nullptr);
    // Moving the game in leaves the test without a strong reference, so only the root keeps it
    // alive.
    GetApp()->SetGame(std::move(game));
    GetApp()->Dispose();
    EXPECT_TRUE(watch.expired());
}
