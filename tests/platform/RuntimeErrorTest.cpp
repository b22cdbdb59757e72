/*
 * Checks how RuntimeError builds its number, source, description and what() text, and that
 * ErrorDetail gives back the raised detail only when the error's kind matches the one asked for,
 * otherwise the whole description.
 */
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/ErrorDetail.h"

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
    // what() puts the source first, then the description, then the number in brackets.
    EXPECT_STREQ(detailed.what(), "CDebug.WriteLine: Path/File access error: /tmp/debug.txt (75)");
}

// A caller that words a failure of its own takes the detail as it was raised, whatever it holds.
TEST(RuntimeErrorTest, TheDetailComesBackAsItWasRaised)
{
    const std::string detail = "the picture ends before its data does: Invalid picture: a.bmp";
    EXPECT_EQ(ErrorDetail(RuntimeError(Errors::InvalidPicture, "Picture.Load", detail), Errors::InvalidPicture),
              detail);
    EXPECT_EQ(ErrorDetail(RuntimeError(Errors::InvalidPicture, "Picture.Load"), Errors::InvalidPicture), "");
    // A kind other than the one asked for gives the whole description, with the kind's text.
    EXPECT_EQ(ErrorDetail(RuntimeError(Errors::FileNotFound, "Picture.Load", "a.bmp"), Errors::InvalidPicture),
              "File not found: a.bmp");
}
