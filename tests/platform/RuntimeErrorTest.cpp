#include "platform/runtime/RuntimeError.h"

#include <gtest/gtest.h>

TEST(RuntimeErrorTest, DescriptionIsTheKindsTextThenTheDetail)
{
    const RuntimeError plain(Errors::Overflow, "CGame.SaveTo");
    EXPECT_EQ(plain.Number(), 6);
    EXPECT_EQ(plain.Source(), "CGame.SaveTo");
    EXPECT_EQ(plain.Description(), "Overflow");

    const RuntimeError detailed(Errors::PathFileAccess, "CDebug.WriteLine", "/tmp/debug.txt");
    EXPECT_EQ(detailed.Number(), 75);
    EXPECT_EQ(detailed.Description(), "Path/File access error: /tmp/debug.txt");
    EXPECT_STREQ(detailed.what(), "CDebug.WriteLine: Path/File access error: /tmp/debug.txt (75)");
}
