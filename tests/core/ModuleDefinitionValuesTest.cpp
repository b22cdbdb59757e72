// The value conversions of module definitions, as tables of text and value.
#include "core/ModuleDefinitionValues.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

using Values = ModuleDefinitionValues;

TEST(ModuleDefinitionValues, NumbersAreReadFromTheStartOfTheText)
{
    // Number reads the longest numeric prefix after leading whitespace: the comma stops "7,5" at
    // 7, "1e" without exponent digits gives 1, text with no digits gives 0, overflow gives
    // infinity and underflow gives 0.
    const std::vector<std::pair<std::string, double>> rows = {
        {"12", 12},        {"  8.5pt", 8.5},
        {"-3", -3},        {"+4", 4},
        {".25", 0.25},     {"1e2", 100},
        {"1e", 1},         {"7,5", 7},
        {"abc", 0},        {"", 0},
        {"-", 0},          {"\t\n 9", 9},
        {"3.14.15", 3.14}, {"1e400", std::numeric_limits<double>::infinity()},
        {"1e-400", 0}};
    for (const auto& [text, expected] : rows) {
        EXPECT_EQ(Values::Number(text), expected) << '"' << text << '"';
    }
}

TEST(ModuleDefinitionValues, WholeNumbersRoundHalvesToTheEvenNeighbour)
{
    // WholeNumber rounds halves to the even neighbour (22.5 to 22, 23.5 to 24, -2.5 to -2) and
    // clamps to the 32-bit range, so 1e12 gives 2147483647.
    const std::vector<std::pair<std::string, std::int32_t>> rows = {
        {"22.5", 22},  {"23.5", 24}, {"0.5", 0}, {"1.5", 2},           {"-2.5", -2},
        {"2.4999", 2}, {"32", 32},   {"x", 0},   {"1e12", 2147483647}, {"-1e12", -2147483647 - 1}};
    for (const auto& [text, expected] : rows) {
        EXPECT_EQ(Values::WholeNumber(text), expected) << text;
    }
    EXPECT_EQ(Values::SingleNumber("8.25"), 8.25f);
}

TEST(ModuleDefinitionValues, ColoursAreHashAndSixHexDigitsInWindowsOrder)
{
    // Only '#' followed by exactly six hex digits in either case is read, with surrounding
    // whitespace trimmed; the first pair goes to the low byte, so #123456 gives 0x563412, and any
    // other form gives 0.
    const std::vector<std::pair<std::string, std::int32_t>> rows = {{"#FF0000", 255},      {"#00ff00", 65280},
                                                                    {"#0000ff", 16711680}, {"  #FFFFFF \n", 16777215},
                                                                    {"#123456", 0x563412}, {"FF0000", 0},
                                                                    {"#FFFF", 0},          {"#GG0000", 0},
                                                                    {"#FF00000", 0},       {"", 0},
                                                                    {"# FF000", 0}};
    for (const auto& [text, expected] : rows) {
        EXPECT_EQ(Values::HtmlColorToLong(text), expected) << '"' << text << '"';
    }
    // The defaults use the same packing; 65280 is what "#00ff00" gives above.
    EXPECT_EQ(Values::kDefaultLabelTextColor, 65535);
    EXPECT_EQ(Values::kDefaultLabelMovedColor, 65280);
    EXPECT_EQ(Values::kDefaultLabelBackColor, 0);
}

TEST(ModuleDefinitionValues, TransparencyIsTrueFalseOrANumber)
{
    // Boolean accepts true or false in any case with spaces trimmed, or a number where nonzero
    // means true ("2.5" true, "0.0" false); unlike Number, trailing text such as "1x" gives
    // nullopt.
    const std::vector<std::pair<std::string, std::optional<bool>>> rows = {
        {"True", true},     {"FALSE", false},     {"tRuE", true},          {" false ", false}, {"0", false},
        {"1", true},        {"-1", true},         {"0.0", false},          {"2.5", true},      {"yes", std::nullopt},
        {"", std::nullopt}, {"1x", std::nullopt}, {"Truely", std::nullopt}};
    for (const auto& [text, expected] : rows) {
        EXPECT_EQ(Values::Boolean(text), expected) << '"' << text << '"';
    }
}

TEST(ModuleDefinitionValues, MinimumVersionIsComparedPartByPartWithTheProgram)
{
    const std::vector<std::pair<std::string, bool>> rows = {
        {"1.4", true},  {"1", true},  {"0.9.9", true},  {"1.3.99", true}, {"1.4.2", true}, {"1.4.2.9", true},
        {"1.5", false}, {"2", false}, {"1.4.3", false}, {"", false},      {"1.10", false}};
    for (const auto& [text, accepted] : rows) {
        EXPECT_EQ(Values::AcceptsMinVersion(text, 1, 4, 2), accepted) << text;
    }
}

TEST(ModuleDefinitionValues, FormatVersionUpToOneIsRead)
{
    // The format version is read as a number and must be at most 1, so 0.5 passes and 1.1 fails.
    const std::vector<std::pair<std::string, bool>> rows = {
        {"1", true}, {"1.0", true}, {"0.5", true}, {"1.1", false}, {"2", false}};
    for (const auto& [text, accepted] : rows) {
        EXPECT_EQ(Values::AcceptsFormatVersion(text), accepted) << text;
    }
}

TEST(ModuleDefinitionValues, ModuleIdAndExtensionFollowGameInfoEx)
{
    // The id is the prefix chosen by the flag, "_", the name, "_v" and the version exactly as
    // given, spaces included.
    EXPECT_EQ(Values::ModuleId(true, "Battle Of X", "2"), "qxm_Battle Of X_v2");
    EXPECT_EQ(Values::ModuleId(false, "abc", " 1.0"), "xkd_abc_v 1.0");
    EXPECT_EQ(Values::FileExtension(true), "qxm");
    EXPECT_EQ(Values::FileExtension(false), "xkd");
}

// Repeated that many times.
std::string Times(const std::string& text, std::size_t count)
{
    std::string repeated;
    for (std::size_t i = 0; i < count; ++i) {
        repeated += text;
    }
    return repeated;
}

TEST(ModuleDefinitionValues, AKeyIsKeptWholeUpTo255BytesOfTheCodePage)
{
    // Length is counted in Windows-1252 bytes: 255 é's are 510 UTF-8 bytes but 255 code-page bytes
    // and pass, while 254 T's, a euro sign and a T make 256 and fail.
    const std::string eAcute = "\xC3\xA9";   // one byte in Windows-1252, two in UTF-8
    const std::string euro = "\xE2\x82\xAC"; // 0x80 in Windows-1252
    const std::string omega = "\xCE\xA9";    // not in Windows-1252: stored as "?"
    const std::string head = std::string(40, 'T') + "...";
    struct Row {
        std::string key;
        std::string reason; // empty when the key is kept whole
        std::string context;
    };
    // An empty key passes here; emptiness is reported by CheckTokenIds instead. Long keys are
    // quoted as their first 40 characters followed by "...".
    const std::vector<Row> rows = {
        {std::string(255, 'T'), "", ""},
        {Times(eAcute, 255), "", ""},
        {Times(euro, 255), "", ""},
        {"", "", ""},
        {std::string(256, 'T'), "Id is too long.", "token_id \"" + head + "\": 256 bytes in Windows-1252, at most 255"},
        {Times(eAcute, 256), "Id is too long.",
         "token_id \"" + Times(eAcute, 40) + "...\": 256 bytes in Windows-1252, at most 255"},
        {std::string(254, 'T') + euro + "T", "Id is too long.",
         "token_id \"" + head + "\": 256 bytes in Windows-1252, at most 255"},
        {"T" + omega, "Id has a character that Windows-1252 lacks.",
         "token_id \"T" + omega + "\": " + omega + " (U+03A9)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        const auto fault = Values::CheckKey("token_id", row.key);
        ASSERT_EQ(fault.has_value(), !row.reason.empty());
        if (fault) {
            EXPECT_EQ(fault->Reason, row.reason);
            EXPECT_EQ(fault->Context, row.context);
            // Text joins the reason and the context with one space.
            EXPECT_EQ(fault->Text(), row.reason + " " + row.context);
        }
    }
}

TEST(ModuleDefinitionValues, ATextTokensLabelIsKeptWholeUpTo255BytesOfTheCodePage)
{
    // The default text and the caption are each limited to 255 code-page bytes; 253 a's plus é and
    // € make exactly 255.
    const std::string eAcuteEuro = "\xC3\xA9\xE2\x82\xAC"; // two bytes in Windows-1252, five in UTF-8
    const std::string omega = "\xCE\xA9";
    const std::string head = "\"" + std::string(40, 'a') + "...\" of token_id \"N\"";
    struct Row {
        std::string defaultText;
        std::string caption;
        std::string reason; // empty when the label is kept whole
        std::string context;
    };
    // In the first row the caption with omega raises no fault because a default text is set; the
    // later rows check the caption when the default text is empty.
    const std::vector<Row> rows = {
        {std::string(253, 'a') + eAcuteEuro, omega, "", ""},
        {std::string(254, 'a') + eAcuteEuro, "", "Label is too long.",
         "default_text " + head + ": 256 bytes in Windows-1252, at most 255"},
        {"Zug " + omega, "", "Label has a character that Windows-1252 lacks.",
         "default_text \"Zug " + omega + "\" of token_id \"N\": " + omega + " (U+03A9)"},
        {"", std::string(253, 'a') + eAcuteEuro, "", ""},
        {"", std::string(254, 'a') + eAcuteEuro, "Label is too long.",
         "caption " + head + ": 256 bytes in Windows-1252, at most 255"},
        {"", omega, "Label has a character that Windows-1252 lacks.",
         "caption \"" + omega + "\" of token_id \"N\": " + omega + " (U+03A9)"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.defaultText + "|" + row.caption);
        const auto fault = Values::CheckTextTokenLabel("N", row.defaultText, row.caption);
        ASSERT_EQ(fault.has_value(), !row.reason.empty());
        if (fault) {
            EXPECT_EQ(fault->Reason, row.reason);
            EXPECT_EQ(fault->Context, row.context);
        }
    }
}

TEST(ModuleDefinitionValues, MemberNamesAreTrimmedAndLowerCase)
{
    const std::vector<std::pair<std::string, std::string>> rows = {
        {" Pics\\Board.BMP ", "pics\\board.bmp"},
        {"\tUNIT.gif\r\n", "unit.gif"},
        {"\xC3\x89t\xC3\xA9.BMP", "\xC3\xA9t\xC3\xA9.bmp"},                       // E acute
        {"\xC5\xA0\xC5\x92\xC5\xBD\xC5\xB8", "\xC5\xA1\xC5\x93\xC5\xBE\xC3\xBF"}, // S caron, OE, Z caron, Y diaeresis
        {"\xC3\x97", "\xC3\x97"},                                                 // the multiplication sign has no case
        {"", ""}};
    for (const auto& [text, expected] : rows) {
        EXPECT_EQ(Values::MemberName(text), expected) << text;
    }
}

TEST(ModuleDefinitionValues, MemberKeysReadEitherSeparatorAsTheSame)
{
    const std::vector<std::pair<std::string, std::string>> rows = {
        {" Pics/Board.BMP ", "pics\\board.bmp"},
        {"pics\\board.bmp", "pics\\board.bmp"},
        {"A/b\\C/d.gif", "a\\b\\c\\d.gif"},
        {"\xC3\x89T\xC3\x89/X.GIF", "\xC3\xA9t\xC3\xA9\\x.gif"}, // E acute
        {"", ""}};
    for (const auto& [text, expected] : rows) {
        EXPECT_EQ(Values::MemberKey(text), expected) << text;
    }
}

} // namespace

TEST(ModuleDefinitionValues, EveryTokenHasAnIdOfItsOwn)
{
    struct Row {
        std::vector<std::string> ids;
        std::string reason; // empty when every id is the token's own
        std::string context;
    };
    // Ids are compared exactly, and a fault names 1-based token positions; two empty ids are
    // reported as empty at token 1 rather than as a duplicate, and a long duplicated id is quoted
    // as 40 characters followed by "...".
    const std::vector<Row> rows = {
        {{}, "", ""},
        {{"T1", "t1", "T2"}, "", ""}, // ids are compared exactly, letter case included
        {{"T1", "T2", "T1"}, "Id is used by two tokens.", "token_id \"T1\" of tokens 1 and 3"},
        {{"T1", ""}, "Id is empty.", "token_id of token 2"},
        {{"", ""}, "Id is empty.", "token_id of token 1"},
        {{std::string(41, 'T'), std::string(41, 'T')},
         "Id is used by two tokens.",
         "token_id \"" + std::string(40, 'T') + "...\" of tokens 1 and 2"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ids.size());
        const auto fault = Values::CheckTokenIds(row.ids);
        ASSERT_EQ(fault.has_value(), !row.reason.empty());
        if (fault) {
            EXPECT_EQ(fault->Reason, row.reason);
            EXPECT_EQ(fault->Context, row.context);
        }
    }
}
