/*
 * Checks that IntegerCount returns counts from 0 to 32767 unchanged and raises a RuntimeError for
 * anything outside that range, naming the source and describing the count.
 */
#include "core/IntegerCount.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

TEST(IntegerCountTest, CountsBeyondAnIntegerAreAnOverflowNotAWrap)
{
    EXPECT_EQ(IntegerCount(0, "CMap.SaveTo", "units in one map"), 0);
    EXPECT_EQ(IntegerCount(32767, "CMap.SaveTo", "units in one map"), 32767);
    // 32768 is one past the top of the range, and ErrorOf reports error 6 for it, as it does for
    // -1.
    EXPECT_EQ(ErrorOf([] { IntegerCount(32768, "CMap.SaveTo", "units in one map"); }), 6);
    EXPECT_EQ(ErrorOf([] { IntegerCount(-1, "CMap.SaveTo", "units in one map"); }), 6);
    try {
        IntegerCount(40000, "CGame.SaveTo", "map groups");
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Source(), "CGame.SaveTo");
        // The description has the form "Overflow: too many <what> (<value>)".
        EXPECT_EQ(error.Description(), "Overflow: too many map groups (40000)");
    }
}
