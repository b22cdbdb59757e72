/*
 * Checks that EventEntry::Run, the wrapper for each way into the program, runs nested entries in
 * order, reports what any entry throws, and calls the settled hook once after the outermost entry
 * ends. Each case installs a failure report, a refusal report and a settled hook that all write
 * into one log, runs its entry, then compares the log line by line. Refusals go to their own
 * report, and go with the failures when that report is missing or throws. Timer ticks go through a
 * real Qt timer and are expected to settle like any other entry. The fixture clears the three
 * static hooks so no test's lambdas outlive it.
 */
#include "platform/runtime/EventEntry.h"

#include "platform/runtime/Refusal.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Timer.h"

#include <gtest/gtest.h>

#include <QTest>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Log = std::vector<std::string>;

// One way into the program and what runs in it, in order: the handlers' own steps, the
// reported failures and the settled hook.
struct EntryCase {
    std::string name;
    // Runs the case's way in, writing its own steps into the log it is given.
    std::function<void(Log&)> enter;
    // The whole log once enter returns, including the lines the report and settled hooks add.
    Log expected;
    // The settled hook's own work; by default it only notes that it ran.
    std::function<void(Log&)> settled = [](Log& log) { log.push_back("settled"); };
};

// A timer that calls the handler once, then stops; true once it has.
bool TickOnce(const std::function<void()>& handler)
{
    // The timer lives in this frame, so the wait below must end before the function returns; the
    // handler refers to it.
    Timer timer;
    timer.SetHandler([&] {
        // Disabling before the call leaves the timer stopped even when the handler throws, so the
        // wait still ends and no second tick runs it.
        timer.SetEnabled(false);
        handler();
    });
    timer.SetEnabled(true);
    // qWaitFor runs the event loop until the timer is off or its default timeout passes; false
    // means the tick never came.
    return QTest::qWaitFor([&] { return !timer.Enabled(); });
}

std::vector<EntryCase> EntryCases()
{
    return {
        {"one entry", [](Log& log) { EventEntry::Run([&] { log.push_back("work"); }); }, {"work", "settled"}},
        {"two entries one after the other",
         [](Log& log) {
             // Two separate outermost entries, so each one is followed by its own settled call.
             EventEntry::Run([&] { log.push_back("first"); });
             EventEntry::Run([&] { log.push_back("second"); });
         },
         {"first", "settled", "second", "settled"}},
        {"entries inside an entry, as a dialog's events run inside the command that shows it",
         [](Log& log) {
             // Only this Run is outermost; the nested bodies run at once and in order, and settled
             // comes once, after "outer ends".
             EventEntry::Run([&] {
                 log.push_back("outer");
                 EventEntry::Run([&] {
                     log.push_back("inner");
                     EventEntry::Run([&] { log.push_back("innermost"); });
                 });
                 EventEntry::Run([&] { log.push_back("second inner"); });
                 log.push_back("outer ends");
             });
         },
         {"outer", "inner", "innermost", "second inner", "outer ends", "settled"}},
        {"a failure",
         [](Log&) { EventEntry::Run([] { throw std::runtime_error("the command broke"); }); },
         {"reported: the command broke", "settled"}},
        {"a refusal: its words alone, apart from the failures",
         [](Log&) {
             // The refusal reaches the refusal report as its words alone, without source or
             // number, and never the failure report.
             EventEntry::Run([] { throw Refusal(Errors::Overflow, "CAction.Execute", "Nothing was changed."); });
         },
         {"refused: Nothing was changed.", "settled"}},
        {"a failure that is no standard exception",
         [](Log&) { EventEntry::Run([] { throw 42; }); },
         {"reported: unknown error", "settled"}},
        {"a failure inside a nested entry ends that entry alone",
         [](Log& log) {
             EventEntry::Run([&] {
                 // The nested Run reports the throw and returns normally, so the outer body goes
                 // on and settles once at its end.
                 EventEntry::Run([] { throw std::runtime_error("the dialog broke"); });
                 log.push_back("outer goes on");
             });
         },
         {"reported: the dialog broke", "outer goes on", "settled"}},
        {"a settled hook that fails",
         [](Log& log) { EventEntry::Run([&] { log.push_back("work"); }); },
         {"work", "settled", "reported: telling broke"},
         [](Log& log) {
             // The hook's own throw is caught and reported after its "settled" line.
             log.push_back("settled");
             throw std::runtime_error("telling broke");
         }},
        {"entries inside the settled hook, as a message box's",
         [](Log& log) { EventEntry::Run([&] { log.push_back("work"); }); },
         {"work", "settled", "message box event"},
         [](Log& log) {
             log.push_back("settled");
             // A Run made inside the settled hook runs its body but does not set off another
             // settled call.
             EventEntry::Run([&] { log.push_back("message box event"); });
         }},
        {"a timer tick", [](Log& log) { ASSERT_TRUE(TickOnce([&] { log.push_back("tick"); })); }, {"tick", "settled"}},
        {"a timer tick that fails",
         [](Log&) { ASSERT_TRUE(TickOnce([] { throw std::runtime_error("the deferred call broke"); })); },
         {"reported: the deferred call broke", "settled"}},
        {"entries inside a timer tick, as a drag that a deferred call starts",
         [](Log& log) {
             // The Run inside the tick is nested in the tick's own entry, so settled follows "tick
             // ends" and not the drop.
             ASSERT_TRUE(TickOnce([&] {
                 log.push_back("tick");
                 EventEntry::Run([&] { log.push_back("drop"); });
                 log.push_back("tick ends");
             }));
         },
         {"tick", "drop", "tick ends", "settled"}},
    };
}

class EventEntryTest : public testing::Test {
protected:
    // The hooks are static; clearing them stops a lambda that holds a finished test's local log
    // from being called later.
    ~EventEntryTest() override
    {
        EventEntry::SetReport(nullptr);
        EventEntry::SetRefusalReport(nullptr);
        EventEntry::SetSettled(nullptr);
    }
};

TEST_F(EventEntryTest, EveryWayInReportsItsFailuresAndSettlesOnceAfterTheOutermostEntry)
{
    // Hooks are installed again for each case so they capture this case's log.
    for (const EntryCase& entry : EntryCases()) {
        SCOPED_TRACE(entry.name);
        Log log;
        // Only the whole text is logged here; the parts are checked in
        // AFailureIsReportedWholeAndInItsParts.
        EventEntry::SetReport([&](const EventEntry::Failure& failure) { log.push_back("reported: " + failure.whole); });
        EventEntry::SetRefusalReport([&](const std::string& words) { log.push_back("refused: " + words); });
        EventEntry::SetSettled([&] { entry.settled(log); });
        entry.enter(log);
        EXPECT_EQ(log, entry.expected);
    }
}

TEST_F(EventEntryTest, ARefusalWithoutAReportOfItsOwnOrWhoseReportFailsGoesWithTheFailures)
{
    Log log;
    EventEntry::SetReport([&](const EventEntry::Failure& failure) { log.push_back("reported: " + failure.whole); });
    // No refusal report is installed yet, so this refusal's words go to the failure report.
    EventEntry::Run([] { throw Refusal(Errors::Overflow, "CAction.Execute", "Nothing was changed."); });
    // A refusal report that throws also sends the refusal on to the failure report instead of
    // losing it.
    EventEntry::SetRefusalReport([](const std::string&) { throw std::runtime_error("the message box broke"); });
    EventEntry::Run([] { throw Refusal(Errors::Overflow, "CAction.Execute", "Nothing was placed."); });
    EXPECT_EQ(log, (Log{"reported: Nothing was changed.", "reported: Nothing was placed."}));
}

// The trace keeps a failure whole; the user reads its description before its number and
// place, so the report is given each part.
TEST_F(EventEntryTest, AFailureIsReportedWholeAndInItsParts)
{
    std::vector<EventEntry::Failure> reported;
    EventEntry::SetReport([&](const EventEntry::Failure& failure) { reported.push_back(failure); });
    EventEntry::Run([] {
        // The whole text joins source, a description made of the error's text and the given
        // detail, and the number in parentheses.
        throw RuntimeError(Errors::ModuleNotActivated, "CContextSwitch.SwitchTo", "'A' at /m/a.qxm", {"/m/a.qxm"});
    });
    // A plain standard exception has only its what() text: whole and description both hold it,
    // source is empty and number zero.
    EventEntry::Run([] { throw std::runtime_error("no room"); });
    ASSERT_EQ(reported.size(), 2U);
    EXPECT_EQ(reported[0].whole, "CContextSwitch.SwitchTo: The module could not be loaded: 'A' at /m/a.qxm (31037)");
    EXPECT_EQ(reported[0].description, "The module could not be loaded: 'A' at /m/a.qxm");
    EXPECT_EQ(reported[0].source, "CContextSwitch.SwitchTo");
    EXPECT_EQ(reported[0].number, 31037);
    EXPECT_EQ(reported[0].paths, std::vector<std::string>{"/m/a.qxm"});
    EXPECT_EQ(reported[1].whole, "no room");
    EXPECT_EQ(reported[1].description, "no room");
    EXPECT_EQ(reported[1].source, "");
    EXPECT_EQ(reported[1].number, 0);
}

// Global because qInstallMessageHandler takes a plain function pointer, which cannot capture a
// local.
std::string logged;
void CaptureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    logged = message.toStdString();
}

TEST_F(EventEntryTest, AFailureWithoutAReportOrWhoseReportFailsGoesToTheLog)
{
    const QtMessageHandler previous = qInstallMessageHandler(CaptureMessage);
    EventEntry::Run([] { throw std::runtime_error("nobody listens"); });
    // Copied now, because the second Run overwrites logged.
    const std::string unreported = logged;
    EventEntry::SetReport([](const EventEntry::Failure&) { throw std::runtime_error("the message box broke"); });
    EventEntry::Run([] { throw std::runtime_error("the report broke"); });
    // The previous handler is put back before the checks so later tests log as usual.
    qInstallMessageHandler(previous);
    EXPECT_EQ(unreported, "A window event failed: nobody listens");
    EXPECT_EQ(logged, "A window event failed: the report broke");
}

} // namespace
