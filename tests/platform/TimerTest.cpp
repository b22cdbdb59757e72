#include "platform/Timer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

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
