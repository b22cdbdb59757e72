/*
 * Drives CDragDropMgr through whole drags with the modal drag loop. Each test first queues
 * DragScript steps and then calls StartDrag, which plays them and returns only after the drag has
 * ended, so expectations follow the call. Target is a shown window that records each enter and
 * drop with the manager's in-progress flag and source at that moment, and can refuse. Observer
 * records null drops and can throw. ExpectIdle checks afterwards that the manager holds no drag or
 * source and that its pointer is back to "default".
 */
#include "RecordingPointer.h"
#include "board/CDragDropMgr.h"
#include "board/IDragDropObserver.h"
#include "core/MMain.h"
#include "platform/drag/DragLoop.h"
#include "platform/drag/DropTarget.h"
#include "platform/drag/ModalDragLoop.h"
#include "platform/runtime/Control.h"
#include "platform/runtime/RuntimeError.h"
#include "support/DragScript.h"
#include "support/SilentMonitor.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QWidget>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// An empty control whose only use is its address as the drag source.
class DraggedThing final : public Control {};

// What a drop target or the observer saw of the manager at one moment.
struct Seen {
    std::string what;
    bool inProgress = false;
    Control* source = nullptr;
    // The defaulted comparison covers all three fields, so a test can compare whole recordings.
    bool operator==(const Seen&) const = default;
};

// gtest finds this through the Seen namespace and uses it to print a Seen in failure messages.
void PrintTo(const Seen& seen, std::ostream* out)
{
    *out << seen.what << (seen.inProgress ? " in progress" : " idle") << " source " << seen.source;
}

// A window that takes drops, or refuses them, and writes down what the manager showed.
class Target final : public QWidget, public DropTarget {
public:
    Target(const CDragDropMgr& manager, std::vector<Seen>& seen) : manager_(manager), seen_(seen)
    {
        // A shown window at 100, 100 that DragScript steps can move over.
        setGeometry(100, 100, 100, 100);
        show();
    }

    void DragOver(const std::string& dragData, int& effect, int, int, float, float, int state) override
    {
        // Only entering is recorded, so repeated moves over the target add nothing; the effect
        // written down is the one offered, before any refusal.
        if (state == kEnter) {
            seen_.push_back({"enter, data '" + dragData + "' effect " + std::to_string(effect),
                             manager_.DragInProgress(), manager_.Source()});
        }
        if (refuse) {
            // Refuses on every call, not just on entering, so refusing in the middle of a drag
            // takes effect at the next move.
            effect = DropEffect::None;
        }
    }
    void Drop(const std::string&, int&, int, int, float, float) override
    {
        seen_.push_back({"drop", manager_.DragInProgress(), manager_.Source()});
    }

    bool refuse = false;

private:
    const CDragDropMgr& manager_;
    std::vector<Seen>& seen_;
};

class Observer final : public IDragDropObserver {
public:
    Observer(const CDragDropMgr& manager, std::vector<Seen>& seen) : manager_(manager), seen_(seen) {}
    void NotifyNullDrop() override
    {
        seen_.push_back({"null drop", manager_.DragInProgress(), manager_.Source()});
        // The null drop is recorded before the throw, so a failing observer still shows up in
        // seen.
        if (fails) {
            throw std::runtime_error("cannot put the unit back");
        }
    }

    bool fails = false;

private:
    const CDragDropMgr& manager_;
    std::vector<Seen>& seen_;
};

class DragDropMgrTest : public testing::Test {
protected:
    DragDropMgrTest()
    {
        CreateApp()->Constructor(monitor);
        DragLoop::Install(std::make_shared<ModalDragLoop>());
        QCursor::setPos(DragScript::Nowhere());
    }
    ~DragDropMgrTest() override
    {
        DragLoop::Install(nullptr);
        DisposeApp();
    }

    void ExpectIdle() const
    {
        EXPECT_FALSE(manager.DragInProgress());
        EXPECT_EQ(manager.Source(), nullptr);
        EXPECT_EQ(pointer->Shown(), "default");
    }

    SilentMonitor monitor;
    std::shared_ptr<RecordingPointer> pointer = std::make_shared<RecordingPointer>();
    // The manager shows pointer changes through the recording pointer that ExpectIdle and the
    // tests read.
    CDragDropMgr manager{pointer};
    DraggedThing thing;
    std::vector<Seen> seen;
    // Target and Observer keep references to manager and seen, so both must be declared above
    // them.
    Target target{manager, seen};
    Observer observer{manager, seen};
    DragScript script;
};

} // namespace

TEST_F(DragDropMgrTest, ADropOnATargetCarriesOnlyTheSourceAndNotifiesNoObserver)
{
    // The check inside Then runs while the drag is still over the target.
    script.MoveTo(target, {10, 10})
        .Then([&] { EXPECT_EQ(pointer->Shown(), "picture 104"); })
        .ReleaseAt(target, {10, 10});
    manager.StartDrag(&thing, &observer);
    // The target sees the drag's empty data and offered effect 1, and the manager still reports
    // the drag at the drop.
    EXPECT_EQ(seen, (std::vector<Seen>{{"enter, data '' effect 1", true, &thing}, {"drop", true, &thing}}));
    ExpectIdle();
    // The whole sequence of pointer changes is fixed, including the return to the default at the
    // end.
    EXPECT_EQ(pointer->changes,
              (std::vector<std::string>{"pointer 12", "icon 0", "icon 104", "pointer 99", "pointer 0", "icon 0"}));
}

TEST_F(DragDropMgrTest, ADragThatNothingTookTellsItsObserverOnceWhileItStillRuns)
{
    struct Row {
        const char* how;
        bool refuse;
        std::function<void(DragScript&, QWidget&)> end;
    };
    const std::vector<Row> rows = {
        {"released outside", false,
         [](DragScript& steps, QWidget& over) {
             steps.MoveTo(over, {5, 5}).ReleaseAt(DragScript::Nowhere());
         }},
        {"released over a refusing target", true,
         [](DragScript& steps, QWidget& over) {
             steps.MoveTo(over, {5, 5}).ReleaseAt(over, {5, 5});
         }},
        {"cancelled", false,
         [](DragScript& steps, QWidget& over) {
             steps.MoveTo(over, {5, 5}).PressKey(Qt::Key_Escape);
         }},
    };
    for (const Row& row : rows) {
        // Each row starts from a clean recording, the row's refusal setting and its own freshly
        // queued script.
        seen.clear();
        target.refuse = row.refuse;
        DragScript steps;
        row.end(steps, target);
        manager.StartDrag(&thing, &observer);
        // Two entries: the enter, then exactly one null drop, made while the manager still reports
        // the drag.
        ASSERT_EQ(seen.size(), 2u) << row.how;
        EXPECT_EQ(seen.back(), (Seen{"null drop", true, &thing})) << row.how;
        ExpectIdle();
    }
}

TEST_F(DragDropMgrTest, ADragWithoutObserverReleasedOutsideNotifiesNobody)
{
    script.MoveTo(target, {5, 5}).ReleaseAt(DragScript::Nowhere());
    manager.StartDrag(&thing, nullptr);
    // Only the target's enter is recorded; without an observer the empty release notifies no one.
    EXPECT_EQ(seen.size(), 1u);
    ExpectIdle();
}

TEST_F(DragDropMgrTest, ThePointerChangesOnlyWhenTheTargetsAnswerChanges)
{
    // Three moves with the same answer and two with the refusal: the pointer changes only at the
    // first move and at the switch.
    script.MoveTo(target, {5, 5})
        .MoveTo(target, {6, 6})
        .MoveTo(target, {7, 7})
        .Then([&] { target.refuse = true; })
        .MoveTo(target, {8, 8})
        .MoveTo(target, {9, 9})
        .Then([&] { EXPECT_EQ(pointer->Shown(), "no drop"); })
        .ReleaseAt(DragScript::Nowhere());
    manager.StartDrag(&thing, nullptr);
    EXPECT_EQ(pointer->changes, (std::vector<std::string>{"pointer 12", "icon 0", "icon 104", "pointer 99",
                                                          "pointer 12", "icon 0", "pointer 0", "icon 0"}));
}

TEST_F(DragDropMgrTest, ASecondDragWhileOneRunsIsRefusedAndTheFirstGoesOn)
{
    DraggedThing other;
    int refusal = 0;
    script.MoveTo(target, {5, 5})
        .Then([&] {
            try {
                // A nested start throws RuntimeError, and the drag already running keeps its
                // source.
                manager.StartDrag(&other, nullptr);
            } catch (const RuntimeError& error) {
                refusal = error.Number();
            }
            EXPECT_EQ(manager.Source(), &thing);
        })
        .ReleaseAt(target, {5, 5});
    manager.StartDrag(&thing, &observer);
    // The refusal carries error number 5, and the first drag still ends in a drop.
    EXPECT_EQ(refusal, 5);
    EXPECT_EQ(seen.back(), (Seen{"drop", true, &thing}));
    ExpectIdle();
}

TEST_F(DragDropMgrTest, ADragThatFailsLeavesTheManagerIdle)
{
    // Without an installed loop, StartDrag throws RuntimeError 91 and must still leave the manager
    // idle.
    DragLoop::Install(nullptr);
    try {
        manager.StartDrag(&thing, &observer);
        ADD_FAILURE() << "a drag without drag and drop ran";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), 91);
    }
    ExpectIdle();

    DragLoop::Install(std::make_shared<ModalDragLoop>());
    observer.fails = true;
    script.MoveTo(target, {5, 5}).ReleaseAt(DragScript::Nowhere());
    // The observer's exception passes out of StartDrag, and the manager is still reset to idle.
    EXPECT_THROW(manager.StartDrag(&thing, &observer), std::runtime_error);
    ExpectIdle();
}
