/*
 * Checks RecordText's rule. Unkept returns, as UTF-32, each character of a UTF-8 text that
 * Windows-1252 cannot hold, listed once even when it repeats. Note turns such a list into the
 * message shown to the user.
 */
#include "core/RecordText.h"

#include <gtest/gtest.h>

#include <string>

TEST(RecordTextTest, TheRuleKeepsWhatWindows1252HoldsAndNamesTheRest)
{
    const auto rule = RecordText::Rule();
    EXPECT_EQ(rule->Unkept("Zug \xC3\xA9\xE2\x82\xAC \xC2\xB6"), U"");
    EXPECT_EQ(rule->Unkept("Zug \xCE\xA9 \xE6\x9D\xB1\xCE\xA9"), U"\u03A9\u6771");
    EXPECT_EQ(rule->Note(U"\u03A9"),
              "Left out: \xCE\xA9 (U+03A9). A saved game holds only the letters, digits and signs of Western European "
              "languages.");
    // A character that shows as nothing is named by its code; a long list is cut.
    EXPECT_EQ(RecordText::Named(U"\u200B\U0001F600"), "\xE2\x80\x8B (U+200B), \xF0\x9F\x98\x80 (U+1F600)");
    // With nine characters, Named lists the first eight and then "...".
    EXPECT_EQ(RecordText::Named(U"\u0391\u0392\u0393\u0394\u0395\u0396\u0397\u0398\u0399"),
              "\xCE\x91 (U+0391), \xCE\x92 (U+0392), \xCE\x93 (U+0393), \xCE\x94 (U+0394), \xCE\x95 (U+0395), "
              "\xCE\x96 (U+0396), \xCE\x97 (U+0397), \xCE\x98 (U+0398), ...");
}
