#include "platform/text/TextCodec.h"

#include <gtest/gtest.h>

#include <utility>

TEST(TextCodecTest, ConvertsBetweenUtf8AndWindows1252)
{
    struct Case {
        std::string utf8;
        std::string ansi;
    };
    const std::vector<Case> cases = {
        {"plain ASCII", "plain ASCII"},
        {"caf\xC3\xA9", "caf\xE9"},
        {"\xE2\x82\xAC 5", "\x80 5"}, // euro sign
        {"\xE2\x80\x9Cquoted\xE2\x80\x9D", "\x93quoted\x94"},
        {"\xC2\xB6", "\xB6"}, // pilcrow, used by text units
        {"\xC5\xB8\xC3\xBF", "\x9F\xFF"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextCodec::ToAnsi(c.utf8), c.ansi) << c.utf8;
        std::string storage;
        EXPECT_EQ(TextCodec::ToAnsi(c.utf8, storage), c.ansi) << c.utf8;
        EXPECT_EQ(TextCodec::FromAnsi(c.ansi), c.utf8) << c.utf8;
    }
}

TEST(TextCodecTest, EveryByteSurvivesARoundTrip)
{
    std::string all;
    for (int byte = 0; byte < 256; ++byte) {
        all += static_cast<char>(byte);
    }
    const std::string utf8 = TextCodec::FromAnsi(all);
    EXPECT_TRUE(TextCodec::IsValidUtf8(utf8));
    EXPECT_EQ(TextCodec::ToAnsi(utf8), all);
    EXPECT_EQ(TextCodec::CharacterCount(utf8), 256u);
}

TEST(TextCodecTest, AnInvalidSequenceAnywhereAfterPlainTextMakesItInvalidUtf8)
{
    const std::string plain = "<token token_id=\"T1\">";
    const std::pair<std::string, bool> cases[] = {
        {plain, true},
        {plain + "\xC3\xA9" + plain, true},
        {plain + "\xE9" + plain, false},         // Windows-1252 e acute
        {plain + "\xC3", false},                 // cut short at the end
        {plain + "\xC3\xA9" + "\xA9", false},    // a continuation byte alone
        {plain + "\xED\xA0\x80" + plain, false}, // a surrogate
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(TextCodec::IsValidUtf8(text), valid) << text;
    }
}

TEST(TextCodecTest, CharactersTheCodePageLacksBecomeQuestionMarks)
{
    // clang-format off
    EXPECT_EQ(TextCodec::ToAnsi("\xE4\xB8\xAD\xE6\x96\x87"), "??");         // two CJK characters
    EXPECT_EQ(TextCodec::ToAnsi("a\xF0\x9F\x98\x80" "b"), "a?b");           // an emoji
    EXPECT_EQ(TextCodec::ToAnsi("bad \xC3 end"), "bad ? end");              // truncated sequence
    EXPECT_EQ(TextCodec::ToAnsi("\xC0\xAF"), "??");                         // overlong form
    // clang-format on
    EXPECT_FALSE(TextCodec::IsValidUtf8("\xE9t\xE9"));
    EXPECT_TRUE(TextCodec::IsValidUtf8("\xC3\xA9t\xC3\xA9"));
}

TEST(TextCodecTest, LackingNamesEachCharacterThatWouldBecomeAQuestionMarkOnce)
{
    const std::pair<std::string, std::u32string> cases[] = {
        {"plain ASCII", U""},
        {"caf\xC3\xA9 \xE2\x82\xAC \xC2\xB6", U""}, // e acute, euro, pilcrow
        {"\xC2\x81\xC2\x8D", U""},                  // C1 controls of the undefined bytes
        {"Zug \xCE\xA9 \xE6\x9D\xB1 \xCE\xA9 \xF0\x9F\x98\x80", U"\u03A9\u6771\U0001F600"}, // once each, in order
        {"bad \xC3 end \xE9", U"\uFFFD"},                                                   // malformed bytes
    };
    for (const auto& [text, lacking] : cases) {
        EXPECT_EQ(TextCodec::Lacking(text), lacking) << text;
        // Exactly what would not come back.
        EXPECT_EQ(lacking.empty(), TextCodec::FromAnsi(TextCodec::ToAnsi(text)) == text) << text;
    }
    EXPECT_EQ(TextCodec::ToUtf8(U"\u03A9\u00E9\U0001F600"), "\xCE\xA9\xC3\xA9\xF0\x9F\x98\x80");
}

TEST(TextCodecTest, LowerChangesOnlyTheLettersOfTheCodePage)
{
    EXPECT_EQ(TextCodec::Lower("Pics\\Board.BMP"), "pics\\board.bmp");
    EXPECT_EQ(TextCodec::Lower("\xC3\x89T\xC3\x89 \xC5\xA0\xC5\xB8"), "\xC3\xA9t\xC3\xA9 \xC5\xA1\xC3\xBF"); // ÉTÉ ŠŸ
    EXPECT_EQ(TextCodec::Lower("\xC3\x97\xCE\x94\xF0\x9F\x98\x80"),
              "\xC3\x97\xCE\x94\xF0\x9F\x98\x80"); // ×, Greek, emoji kept
    // clang-format off
    EXPECT_EQ(TextCodec::Lower("A\xFF" "B"), "a\xFF" "b"); // malformed byte kept
    // clang-format on
}

TEST(TextCodecTest, ComparesIgnoringTheCaseOfTheCodePagesLetters)
{
    struct Case {
        std::string left;
        std::string right;
        int expected;
    };
    const std::vector<Case> cases = {
        {"Module.DEF", "module.def", 0},
        {"\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9", 0},               // ÉTÉ, été
        {"\xC5\xA0\xC5\x92\xC5\xB8", "\xC5\xA1\xC5\x93\xC3\xBF", 0}, // ŠŒŸ, šœÿ
        {"alpha", "Bravo", -1},
        {"Zulu", "\xC3\xA9t\xC3\xA9", -1},     // ASCII before the accented letters
        {"\xC3\xA9t\xC3\xA9", "\xC5\xA1", -1}, // é before š, by code point
        {"abc", "ABCD", -1},
        {"\xCE\x94", "\xCE\xB4", -1},      // Greek is not folded: Δ, δ
        {"a\xFF", "A\xFF", 0},             // a malformed byte equals itself
        {"a\xFF", "a\xF0\x9F\x98\x80", 1}, // and sorts after every character
        {"", "", 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextCodec::CompareIgnoringCase(c.left, c.right), c.expected) << c.left << " / " << c.right;
        EXPECT_EQ(TextCodec::CompareIgnoringCase(c.right, c.left), -c.expected) << c.right << " / " << c.left;
    }
}

TEST(TextCodecTest, ComposedJoinsALetterAndItsMarksWhereUnicodeHasOneCharacterForThem)
{
    const std::pair<std::string, std::string> cases[] = {
        {"Cafe\xCC\x81", "Caf\xC3\xA9"}, // e and a combining acute: e acute
        {"A\xCC\x8A"
         "B",
         "\xC3\x85"
         "B"},                                      // A and a ring: A ring
        {"x\xCC\x81", "x\xCC\x81"},                 // no x acute: left as it is
        {"Caf\xC3\xA9 plain", "Caf\xC3\xA9 plain"}, // already joined
        {"plain ASCII", "plain ASCII"},
    };
    for (const auto& [text, composed] : cases) {
        EXPECT_EQ(TextCodec::Composed(text), composed) << text;
    }
}
