/*
 * Checks that CTimestamp, reading a ManualClock, gives seconds that keep rising after the 32-bit
 * millisecond count wraps.
 */
#include "board/CTimestamp.h"
#include "support/ManualClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <memory>

TEST(CTimestampTest, TimestampKeepsCountingAcrossTheTickCounterWrap)
{
    auto clock = std::make_shared<ManualClock>();
    // 2^32 − 500 ms is 4294966796 ms, which is 4294966.796 s.
    clock->Set(std::chrono::milliseconds((std::int64_t{1} << 32) - 500));
    CTimestamp timestamp(clock);
    const double start = timestamp.GetTimestamp();
    EXPECT_DOUBLE_EQ(start, 4294966.796);
    clock->Advance(std::chrono::milliseconds(300));
    EXPECT_DOUBLE_EQ(timestamp.GetTimestamp(), start + 0.3);
    clock->Advance(std::chrono::milliseconds(700)); // the 32-bit count wraps here
    // The clock now reads 4294967796 ms, 500 ms past 2^32, yet the total gain must still be
    // exactly 1.0 s.
    EXPECT_DOUBLE_EQ(timestamp.GetTimestamp(), start + 1.0);
    // A second read with no advance must give the same value.
    EXPECT_DOUBLE_EQ(timestamp.GetTimestamp(), start + 1.0);
}
