/*
 * Checks that ProcessFor runs zero- and one-millisecond single-shot timers that fall due within
 * its two-millisecond wait.
 */
#include "platform/runtime/EventLoop.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <chrono>

using namespace std::chrono_literals;

TEST(EventLoopTest, ProcessForRunsTheTimersThatComeWhileItWaitsAndThenReturns)
{
    int ran = 0;
    QTimer::singleShot(0, [&ran] { ++ran; });
    QTimer::singleShot(1, [&ran] { ++ran; });
    EventLoop::ProcessFor(2ms, false);
    EXPECT_EQ(ran, 2);
}
