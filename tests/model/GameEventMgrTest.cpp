// The broadcaster of game events: the fixed recipients in their order, the registered
// listeners after them, the skipped source and the errors that end a broadcast.
#include "model/CGameEventMgr.h"
#include "model/IGameEventListener.h"
#include "model/IGameEventRecipients.h"
#include "platform/runtime/RuntimeError.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace {

using Log = std::vector<std::string>;

// Records every notification as "<name>:<operation>(<arguments>)".
class Recorder : public IGameEventListener {
public:
    // Keeps a reference to the shared log, so the log must outlive every Recorder made from it.
    Recorder(std::string name, Log& log) : name_(std::move(name)), log_(log) {}

    // Tests set this hook to throw, or to register or unregister listeners in the middle of a
    // broadcast.
    std::function<void()> OnNotify; // runs after the notification is recorded

    void NotifyOfArrowAdd(const std::string& id) override { Note("ArrowAdd(" + id + ")"); }
    void NotifyOfArrowDelete(const std::string& id) override { Note("ArrowDelete(" + id + ")"); }
    void NotifyOfArrowEdit(const std::string& id) override { Note("ArrowEdit(" + id + ")"); }
    void NotifyOfGameEdit() override { Note("GameEdit()"); }
    void NotifyOfGroupAdd(const std::string& id) override { Note("GroupAdd(" + id + ")"); }
    void NotifyOfGroupDelete(const std::string& id) override { Note("GroupDelete(" + id + ")"); }
    void NotifyOfGroupSwitch(const std::string& from, const std::string& to) override
    {
        Note("GroupSwitch(" + from + "," + to + ")");
    }
    void NotifyOfMapAdd(const std::string& id) override { Note("MapAdd(" + id + ")"); }
    void NotifyOfMapDelete(const std::string& id) override { Note("MapDelete(" + id + ")"); }
    void NotifyOfMapEdit(const std::string& id) override { Note("MapEdit(" + id + ")"); }
    void NotifyOfMapSwitch(const std::string& from, const std::string& to) override
    {
        Note("MapSwitch(" + from + "," + to + ")");
    }
    void NotifyOfNewContext() override { Note("NewContext()"); }
    void NotifyOfNewGame() override { Note("NewGame()"); }
    void NotifyOfUnitAdd(const std::string& id) override { Note("UnitAdd(" + id + ")"); }
    void NotifyOfUnitDelete(const std::string& id) override { Note("UnitDelete(" + id + ")"); }
    void NotifyOfUnitEdit(const std::string& id) override { Note("UnitEdit(" + id + ")"); }

private:
    // Every override funnels here, so the entry is in the log before OnNotify runs; a recipient
    // whose hook throws is still logged, which the error test relies on.
    void Note(const std::string& what)
    {
        log_.push_back(name_ + ":" + what);
        // Calling an empty std::function throws bad_function_call, hence the check.
        if (OnNotify) {
            OnNotify();
        }
    }

    std::string name_;
    Log& log_;
};

// A window that is a listener among other contracts, as the main window and the menu
// handlers are: passed as source through its other contract it must still be skipped.
class IWindow {
public:
    virtual ~IWindow() = default;
    // Gives IWindow data of its own, a virtual table pointer, so a window's IWindow base and its
    // Recorder base cannot share an address.
    virtual int Handle() const = 0;
};

// IWindow is listed first, so the window seen as IWindow and the window seen as listener are
// different pointers; the skip test passes the former.
class Window final : public IWindow, public Recorder {
public:
    using Recorder::Recorder;
    int Handle() const override { return 1; }
};

// The window holder's part: the nine fixed recipients.
class Holder final : public IGameEventRecipients {
public:
    // Builds the nine windows in the order the manager is expected to reach them, all writing to
    // one log.
    explicit Holder(Log& log)
    {
        const std::array<const char*, 9> names = {"Main", "Board", "Text",  "File", "Action",
                                                  "View", "Game",  "Tools", "Help"};
        for (std::size_t i = 0; i < names.size(); ++i) {
            windows[i] = std::make_shared<Window>(names[i], log);
        }
    }
    std::shared_ptr<IGameEventListener> FixedRecipient(int position) override
    {
        // Positions are 1-based: position 1 gives windows[0], "Main"; at() throws
        // std::out_of_range for any position outside 1 to 9.
        return windows.at(static_cast<std::size_t>(position - 1));
    }
    // Public so tests can give a window a hook or pass it as the source.
    std::array<std::shared_ptr<Window>, 9> windows;
};

const Log kFixed = {"Main", "Board", "Text", "File", "Action", "View", "Game", "Tools", "Help"};

// Builds the log expected when each named recorder hears the same notification once, in order:
// {"Main", "L"} with "GameEdit()" gives "Main:GameEdit()" then "L:GameEdit()".
Log Expected(const std::vector<std::string>& names, const std::string& what)
{
    Log log;
    for (const auto& name : names) {
        log.push_back(name + ":" + what);
    }
    return log;
}

class GameEventMgrTest : public testing::Test {
protected:
    // Each broadcast starts with the holder's nine windows; tests that reset holder expect none of
    // them to hear anything afterwards.
    GameEventMgrTest() { events.SetFixedRecipients(holder); }

    std::shared_ptr<Recorder> Listener(const std::string& name) { return std::make_shared<Recorder>(name, log); }

    // Declared before holder, since members are built in declaration order and Holder's windows
    // take a reference to this log.
    Log log;
    std::shared_ptr<Holder> holder = std::make_shared<Holder>(log);
    CGameEventMgr events;
};

// One table row: raise makes one manager call with the given source, and delivered is what each
// Recorder should log for it.
struct Notification {
    std::function<void(CGameEventMgr&, CEventSource)> raise;
    std::string delivered;
};

} // namespace

TEST_F(GameEventMgrTest, EachNotificationReachesEveryRecipientInOrder)
{
    const std::vector<Notification> notifications = {
        {[](CGameEventMgr& e, CEventSource s) { e.NotifyOfArrowAdd("A", s); }, "ArrowAdd(A)"},
        {[](CGameEventMgr& e, CEventSource s) { e.NotifyOfArrowDelete("A", s); }, "ArrowDelete(A)"},
        {[](CGameEventMgr& e, CEventSource s) { e.NotifyOfArrowEdit("A", s); }, "ArrowEdit(A)"},
        {[](CGameEventMgr& e, CEventSource s) { e.NotifyOfGameEdit(s); }, "GameEdit()"},
        {[](CGameEventMgr& e, CEventSource s) { e.NotifyOfGroupAdd("G", s); }, "GroupAdd(G)"},
        {[](CGameEventMgr& e, CEventSource s) { e.NotifyOfGroupDelete("G", s); }, "GroupDelete(G)"},
        {[](CGameEventMgr& e, CEventSource s) { e.NotifyOfGroupSwitch("G1", "G2", s); }, "GroupSwitch(G1,G2)"},
        {[](CGameEventMgr& e, CEventSource s) { e.NotifyOfMapAdd("M", s); }, "MapAdd(M)"},
        {[](CGameEventMgr& e, CEventSource s) { e.NotifyOfMapDelete("M", s); }, "MapDelete(M)"},
        {[](CGameEventMgr& e, CEventSource s) { e.NotifyOfMapEdit("M", s); }, "MapEdit(M)"},
        {[](CGameEventMgr& e, CEventSource s) { e.NotifyOfMapSwitch("M1", "M2", s); }, "MapSwitch(M1,M2)"},
        {[](CGameEventMgr& e, CEventSource s) { e.NotifyOfNewContext(s); }, "NewContext()"},
        {[](CGameEventMgr& e, CEventSource s) { e.NotifyOfNewGame(s); }, "NewGame()"},
        {[](CGameEventMgr& e, CEventSource s) { e.NotifyOfUnitAdd("U", s); }, "UnitAdd(U)"},
        {[](CGameEventMgr& e, CEventSource s) { e.NotifyOfUnitDelete("U", s); }, "UnitDelete(U)"},
        {[](CGameEventMgr& e, CEventSource s) { e.NotifyOfUnitEdit("U", s); }, "UnitEdit(U)"},
    };
    events.Register(Listener("L1"));
    events.Register(Listener("L2"));
    Log all = kFixed;
    // The nine windows first, then the listeners in the order they were registered.
    all.insert(all.end(), {"L1", "L2"});
    for (const auto& notification : notifications) {
        log.clear();
        // A null source skips no one.
        notification.raise(events, nullptr);
        EXPECT_EQ(log, Expected(all, notification.delivered));
    }
}

TEST_F(GameEventMgrTest, SourceIsSkippedWhicheverContractItCameThrough)
{
    // Passed as an IWindow pointer, not as the listener the manager holds, yet Main must still be
    // left out while the eight others hear it.
    const IWindow* mainWindow = holder->windows[0].get();
    events.NotifyOfMapSwitch("M1", "M2", mainWindow);
    EXPECT_EQ(log, Expected({"Board", "Text", "File", "Action", "View", "Game", "Tools", "Help"}, "MapSwitch(M1,M2)"));

    log.clear();
    const auto listener = Listener("L");
    events.Register(listener);
    // The listener itself as source: the nine windows hear the edit and L does not.
    events.NotifyOfGameEdit(listener);
    EXPECT_EQ(log, Expected(kFixed, "GameEdit()"));
}

TEST_F(GameEventMgrTest, RecipientErrorEndsTheBroadcastAndReachesTheCaller)
{
    events.Register(Listener("L"));
    // windows[2] is Text, the third recipient; its hook throws after Text's entry is logged.
    holder->windows[2]->OnNotify = [] { throw RuntimeError(Errors::InvalidProcedureCall, "mdiText.Notify", "broken"); };
    EXPECT_THROW(events.NotifyOfNewGame(nullptr), RuntimeError);
    // The six later windows and the registered listener never heard it: the error ended the
    // broadcast and reached the caller.
    EXPECT_EQ(log, Expected({"Main", "Board", "Text"}, "NewGame()"));
}

TEST_F(GameEventMgrTest, ListenerRegisteredTwiceHearsTwiceUntilUnregisteredOnce)
{
    // With the holder gone only registered listeners are left, so the log counts L alone.
    holder.reset(); // no windows yet
    const auto listener = Listener("L");
    events.Register(listener);
    // A second registration adds a second entry, hence two deliveries.
    events.Register(listener);
    events.NotifyOfGameEdit(nullptr);
    EXPECT_EQ(log.size(), 2u);
    log.clear();
    // Removes one of the two entries, so L still hears once.
    events.Unregister(listener);
    events.NotifyOfGameEdit(nullptr);
    EXPECT_EQ(log, Log{"L:GameEdit()"});
}

TEST_F(GameEventMgrTest, UnregisteringAStrangerFailsWithNotFound)
{
    events.Register(Listener("L"));
    try {
        // Removing a listener that was never registered throws a RuntimeError described as "Not
        // Found".
        events.Unregister(Listener("Stranger"));
        FAIL() << "no error";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Description(), "Not Found");
    }
    log.clear();
    events.NotifyOfGameEdit(nullptr);
    // The windows log first, so the last entry shows L is still registered after the failed
    // removal.
    EXPECT_EQ(log.back(), "L:GameEdit()");
}

TEST_F(GameEventMgrTest, ListenerRegisteredDuringABroadcastWaitsUnlessAWindowRegisteredIt)
{
    const auto late = Listener("Late");
    const auto first = Listener("First");
    first->OnNotify = [&] {
        events.Register(late);
        first->OnNotify = nullptr;
    };
    events.Register(first);
    events.NotifyOfGameEdit(nullptr);
    // Late was registered during this broadcast but did not hear it: First is still the last
    // entry.
    EXPECT_EQ(log.back(), "First:GameEdit()");

    // Succeeds, showing Late had been registered; removed so it does not alter the second half.
    events.Unregister(late);
    log.clear();
    const auto early = Listener("Early");
    holder->windows[0]->OnNotify = [&] {
        events.Register(early);
        holder->windows[0]->OnNotify = nullptr;
    };
    events.NotifyOfGameEdit(nullptr);
    // A listener registered by a window during a broadcast does hear that same broadcast, after
    // First.
    EXPECT_EQ(log.back(), "Early:GameEdit()");
}

TEST_F(GameEventMgrTest, ListenersLeavingDuringABroadcastDoNotBreakIt)
{
    holder.reset();
    const auto a = Listener("A");
    const auto b = Listener("B");
    const auto c = Listener("C");
    a->OnNotify = [&] {
        events.Unregister(a);
        events.Unregister(b);
    };
    events.Register(a);
    events.Register(b);
    events.Register(c);
    events.NotifyOfGameEdit(nullptr);
    // B, removed before its turn, hears nothing; C still does.
    EXPECT_EQ(log, (Log{"A:GameEdit()", "C:GameEdit()"}));
}

TEST_F(GameEventMgrTest, AnEmptyListenerIsRefused)
{
    EXPECT_THROW(events.Register(nullptr), RuntimeError);
}
