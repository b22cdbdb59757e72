#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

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
    QElapsedTimer waited;
    waited.start();
    while (timer.Enabled() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(timer.Enabled());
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
    const QtMessageHandler previous = qInstallMessageHandler(CaptureMessage);
    timer.SetEnabled(true);
    QElapsedTimer waited;
    waited.start();
    while (timer.Enabled() && waited.elapsed() < 5000) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    qInstallMessageHandler(previous);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(reported, "Timer: the timer event failed: deferred call broke");
}
