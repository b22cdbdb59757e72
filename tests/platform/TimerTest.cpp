/*
 * Checks that a Timer calls its handler repeatedly from the Qt event loop until it is disabled,
 * and that an exception from the handler is reported through Qt's message handler while the ticks
 * go on.
 */
#include "platform/runtime/Timer.h"

#include <gtest/gtest.h>

#include <QTest>

#include <stdexcept>
#include <string>

TEST(TimerTest, AnEnabledTimerCallsItsHandlerFromTheEventLoop)
{
    Timer timer;
    int ticks = 0;
    timer.SetHandler([&] {
        if (++ticks == 3) {
            timer.SetEnabled(false);
        }
    });
    timer.SetEnabled(true);
    // qWaitFor runs the event loop, which is where the ticks happen.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !timer.Enabled(); }));
    EXPECT_EQ(ticks, 3);
}

namespace {
std::string reported;
void CaptureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    reported = message.toStdString();
}
} // namespace

TEST(TimerTest, AFailingHandlerIsReportedAndTheEventLoopGoesOn)
{
    Timer timer;
    int ticks = 0;
    timer.SetHandler([&] {
        if (++ticks == 2) {
            timer.SetEnabled(false);
        }
        throw std::runtime_error("deferred call broke");
    });
    // Captures the report so it can be compared; the earlier handler is put back straight after.
    const QtMessageHandler previous = qInstallMessageHandler(CaptureMessage);
    timer.SetEnabled(true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !timer.Enabled(); }));
    qInstallMessageHandler(previous);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(reported, "A window event failed: deferred call broke");
}
