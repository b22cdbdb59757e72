/*
 * Drives ModalDragLoop with scripted pointer and keyboard input and checks the order in which the
 * drag source and the target windows hear of each step. RecordingSource and RecordingTarget append
 * lines to one shared vector, so an expected log fixes how source callbacks and target callbacks
 * interleave. DragScript lays out moves, releases, key presses and callbacks that take effect
 * while Run is in progress. The tests cover entering and leaving targets, refusal, cancelling, a
 * disabled target and a throwing handler. They also cover drags started while another is running
 * or winding down.
 */
#include "platform/drag/ModalDragLoop.h"
#include "platform/drag/DragSourceEvents.h"
#include "platform/drag/DropTarget.h"
#include "platform/runtime/RuntimeError.h"
#include "support/DragScript.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QCursor>
#include <QMouseEvent>
#include <QWidget>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// A window that takes drops and writes down what it hears: "over 0 (10,20) effect 1".
class RecordingTarget final : public QWidget, public DropTarget {
public:
    // Parentless, so the geometry is in screen coordinates; showing it lets the scripted pointer
    // land on it.
    RecordingTarget(std::vector<std::string>& log, std::string name, QRect geometry) : log_(log), name_(std::move(name))
    {
        setGeometry(geometry);
        show();
    }

    // Logs before applying refuse, so the effect written is the one the loop offered, not the
    // refusal.
    void DragOver(const std::string& dragData, int& effect, int button, int shift, float x, float y, int state) override
    {
        log_.push_back(name_ + " over " + std::to_string(state) + " (" + Point(x, y) + ") data '" + dragData +
                       "' effect " + std::to_string(effect) + " button " + std::to_string(button) + " shift " +
                       std::to_string(shift));
        if (refuse) {
            effect = DropEffect::None;
        }
        // Runs after logging, so a handler that throws still leaves its over line in the log.
        if (onOver) {
            onOver();
        }
    }
    void Drop(const std::string& dragData, int& effect, int button, int, float x, float y) override
    {
        log_.push_back(name_ + " drop (" + Point(x, y) + ") data '" + dragData + "' effect " + std::to_string(effect) +
                       " button " + std::to_string(button));
        // A negative dropEffect keeps whatever effect the loop passed in; zero or more overrides
        // it.
        if (dropEffect >= 0) {
            effect = dropEffect;
        }
    }

    bool refuse = false;
    int dropEffect = -1;
    std::function<void()> onOver;

private:
    static std::string Point(float x, float y)
    {
        // Casting truncates toward zero, so 10.7 is logged as 10.
        return std::to_string(static_cast<int>(x)) + "," + std::to_string(static_cast<int>(y));
    }

    std::vector<std::string>& log_;
    std::string name_;
};

class RecordingSource final : public DragSourceEvents {
public:
    explicit RecordingSource(std::vector<std::string>& log) : log_(log) {}

    // Every drag gets the same payload and allows only Copy, which shows in the log as effect 1.
    void DragStarting(std::string& data, int& allowedEffects) override
    {
        log_.push_back("start");
        data = "payload";
        allowedEffects = DropEffect::Copy;
    }
    void DragFeedback(int effect) override { log_.push_back("feedback " + std::to_string(effect)); }
    void DragCompleted(int effect) override { log_.push_back("complete " + std::to_string(effect)); }

private:
    std::vector<std::string>& log_;
};

class ModalDragLoopTest : public testing::Test {
protected:
    // Parks the pointer off every target so that no test begins over a window.
    ModalDragLoopTest() { QCursor::setPos(DragScript::Nowhere()); }

    // Declared before source, which keeps a reference to it, so it is constructed first.
    std::vector<std::string> log;
    RecordingSource source{log};
    ModalDragLoop loop;
    DragScript script;
};

} // namespace

TEST_F(ModalDragLoopTest, TargetsHearEnterOverAndLeaveAndTheDropEndsTheDrag)
{
    RecordingTarget first(log, "first", {100, 100, 200, 100});
    RecordingTarget second(log, "second", {400, 100, 200, 100});
    script.MoveTo(first, {10, 20})
        .MoveTo(first, {11, 21})
        .MoveTo(DragScript::Nowhere())
        .MoveTo(second, {5, 6}, Qt::ControlModifier | Qt::ShiftModifier)
        .ReleaseAt(second, {7, 8});
    loop.Run(source);
    // State 0 marks entering a window, 2 a further move inside it and 1 the pointer leaving it.
    // Each over is followed by the source's feedback with the effect the target left. Control plus
    // Shift reaches the target as shift 3.
    EXPECT_EQ(log, (std::vector<std::string>{
                       "start",
                       "feedback 0",
                       "first over 0 (10,20) data 'payload' effect 1 button 1 shift 0",
                       "feedback 1",
                       "first over 2 (11,21) data 'payload' effect 1 button 1 shift 0",
                       "feedback 1",
                       "first over 1 (-600,-600) data 'payload' effect 1 button 1 shift 0",
                       "feedback 0",
                       "second over 0 (5,6) data 'payload' effect 1 button 1 shift 3",
                       "feedback 1",
                       "second drop (7,8) data 'payload' effect 1 button 1",
                       "complete 1",
                   }));
}

TEST_F(ModalDragLoopTest, EndingWithoutAnAcceptingTargetCompletesWithNoEffect)
{
    struct Row {
        const char* how;
        std::function<void(DragScript&, RecordingTarget&)> end;
        std::vector<std::string> expected;
    };
    // Every row reaches the target once and then ends without a drop call, so the source completes
    // with 0.
    const std::vector<Row> rows = {
        {"released outside every target",
         [](DragScript& steps, RecordingTarget& target) {
             steps.MoveTo(target, {1, 1}).ReleaseAt(DragScript::Nowhere());
         },
         {"target over 0", "feedback 1", "target over 1", "feedback 0", "complete 0"}},
        {"released over a target that refuses",
         [](DragScript& steps, RecordingTarget& target) {
             target.refuse = true;
             // The refusing target sets None, so the feedback after its over is 0, and the release
             // brings a leave but no drop.
             steps.MoveTo(target, {1, 1}).ReleaseAt(target, {1, 1});
         },
         {"target over 0", "feedback 0", "target over 1", "complete 0"}},
        {"cancelled with Escape",
         [](DragScript& steps, RecordingTarget& target) {
             // The move after Escape brings no further calls because the drag has already ended.
             steps.MoveTo(target, {1, 1}).PressKey(Qt::Key_Escape).MoveTo(target, {2, 2});
         },
         {"target over 0", "feedback 1", "target over 1", "complete 0"}},
    };
    for (const Row& row : rows) {
        log.clear();
        RecordingTarget target(log, "target", {100, 100, 50, 50});
        DragScript steps;
        row.end(steps, target);
        loop.Run(source);
        // Only what happened, not where.
        for (std::string& line : log) {
            // When a line has no " (", find gives npos and the whole line stays: "feedback 1" is
            // kept, while "target over 0 (1,1) ..." becomes "target over 0".
            line = line.substr(0, line.find(" ("));
        }
        // Every drag opens with the source starting and a first feedback of 0 before any target is
        // reached.
        std::vector<std::string> expected{"start", "feedback 0"};
        expected.insert(expected.end(), row.expected.begin(), row.expected.end());
        EXPECT_EQ(log, expected) << row.how;
    }
}

TEST_F(ModalDragLoopTest, TheDropTargetsEffectIsTheResult)
{
    RecordingTarget target(log, "target", {100, 100, 50, 50});
    // None replaces the Copy that the loop passes, so the source's completion reports 0.
    target.dropEffect = DropEffect::None;
    script.MoveTo(target, {1, 1}).ReleaseAt(target, {1, 1});
    loop.Run(source);
    EXPECT_EQ(log.back(), "complete 0");
}

TEST_F(ModalDragLoopTest, ADisabledTargetTakesNothing)
{
    RecordingTarget target(log, "target", {100, 100, 50, 50});
    target.setEnabled(false);
    script.MoveTo(target, {1, 1}).ReleaseAt(target, {1, 1});
    loop.Run(source);
    // The disabled window hears neither over nor drop, so each step only yields feedback 0.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "feedback 0", "feedback 0", "complete 0"}));
}

TEST_F(ModalDragLoopTest, AFailingHandlerEndsTheDragWithNoEffectAndReachesTheCaller)
{
    RecordingTarget target(log, "target", {100, 100, 50, 50});
    // Throws on the first over, so no feedback and none of the later moves follow it.
    target.onOver = [] { throw std::runtime_error("token failed"); };
    script.MoveTo(target, {1, 1}).MoveTo(target, {2, 2}).ReleaseAt(target, {2, 2});
    EXPECT_THROW(
        {
            try {
                loop.Run(source);
            } catch (const std::runtime_error& error) {
                EXPECT_STREQ(error.what(), "token failed");
                throw;
            }
        },
        std::runtime_error);
    // The source is still told the drag completed with 0 before the error reaches the test.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "feedback 0",
                                             "target over 0 (1,1) data 'payload' effect 1 "
                                             "button 1 shift 0",
                                             "complete 0"}));
}

TEST_F(ModalDragLoopTest, ASecondDragInsideARunningOneIsRefused)
{
    RecordingTarget target(log, "target", {100, 100, 50, 50});
    std::vector<std::string> innerLog;
    RecordingSource inner(innerLog);
    int refusal = 0;
    script
        .Then([&] {
            try {
                // Runs from inside the outer drag's loop. The inner Run throws a RuntimeError and
                // never reaches the inner source's DragStarting.
                loop.Run(inner);
            } catch (const RuntimeError& error) {
                refusal = error.Number();
            }
        })
        .ReleaseAt(DragScript::Nowhere());
    loop.Run(source);
    // The outer drag then ends on its own release outside every target.
    EXPECT_EQ(refusal, 5);
    EXPECT_TRUE(innerLog.empty());
    EXPECT_EQ(log.back(), "complete 0");
}

TEST_F(ModalDragLoopTest, InputThatComesWithTheDropMayStartTheNextDragWhileTheFirstOneWindsDown)
{
    RecordingTarget target(log, "target", {100, 100, 50, 50});
    std::vector<std::string> nextLog;
    RecordingSource next(nextLog);
    bool firstReturned = false;
    bool nextStartedBeforeFirstReturned = false;
    int refusal = 0;
    // The press that follows the release is handled before the first drag's loop returns.
    script.MoveTo(target, {1, 1})
        .ReleaseAt(target, {1, 1})
        .Then([&] {
            // Runs after the first drag's release but before its Run returns, since firstReturned
            // is set only after that.
            nextStartedBeforeFirstReturned = !firstReturned;
            try {
                loop.Run(next);
            } catch (const RuntimeError& error) {
                refusal = error.Number();
            }
        })
        .MoveTo(target, {5, 6})
        .ReleaseAt(target, {7, 8});
    loop.Run(source);
    firstReturned = true;
    ASSERT_TRUE(nextStartedBeforeFirstReturned);
    // Refusal stays 0 because the loop accepts this drag, unlike one started while a drag is in
    // progress.
    EXPECT_EQ(refusal, 0);
    EXPECT_EQ(nextLog, (std::vector<std::string>{"start", "feedback 0", "feedback 1", "complete 1"}));
    // The second drag's drop is the last line, so no entry of the first drag follows it.
    EXPECT_EQ(log.back(), "target drop (7,8) data 'payload' effect 1 button 1");

    // Once both have returned, the loop watches nothing more.
    log.clear();
    RecordingTarget later(log, "later", {300, 100, 50, 50});
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), later.mapToGlobal(QPointF(1, 1)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    // A plain mouse move sent straight to a fresh target window must not call its drop handlers.
    QCoreApplication::sendEvent(&later, &move);
    EXPECT_TRUE(log.empty());
}
