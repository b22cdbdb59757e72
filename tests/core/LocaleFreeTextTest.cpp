// What the program reads and compares as text, under the user's locale: German writes
// numbers with a decimal comma, Turkish pairs "i" with a dotted capital and "I" with a
// dotless small letter. Module definitions, member names and file names read the same in
// every language.
#include "core/ModuleDefinitionValues.h"
#include "platform/files/FileSystem.h"
#include "platform/text/TextCodec.h"
#include "support/ScopedLocale.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Values = ModuleDefinitionValues;

class LocaleFreeTextTest : public testing::TestWithParam<std::string> {
protected:
    void SetUp() override
    {
        if (!locale_.Failure().empty()) {
            GTEST_SKIP() << locale_.Failure();
        }
    }

private:
    ScopedLocale locale_{GetParam()};
};

TEST_P(LocaleFreeTextTest, NumbersHaveAPointAsTheDecimalPoint)
{
    EXPECT_EQ(Values::Number("8.25"), 8.25);
    EXPECT_EQ(Values::Number("7,5"), 7);
    EXPECT_EQ(Values::SingleNumber(" 10.5pt"), 10.5f);
    EXPECT_EQ(Values::WholeNumber("2.5"), 2);
    EXPECT_EQ(Values::WholeNumber("3.5"), 4);
    EXPECT_TRUE(Values::AcceptsFormatVersion("1.0"));
    EXPECT_FALSE(Values::AcceptsFormatVersion("1.5"));
}

TEST_P(LocaleFreeTextTest, CaseBlindComparisonsPairTheLetterIAsEnglishDoes)
{
    EXPECT_EQ(TextCodec::Lower("PICS\\ICON.BMP"), "pics\\icon.bmp");
    EXPECT_EQ(TextCodec::CompareIgnoringCase("INFANTRY", "infantry"), 0);
    EXPECT_NE(TextCodec::CompareIgnoringCase("I", "\xC4\xB1"), 0); // dotless small i
    EXPECT_EQ(Values::MemberName(" PICS\\INFO.BMP "), "pics\\info.bmp");

    const TempDir folder;
    for (const char* name : {"icon.bmp", "INFO.BMP", "map.bmp", "inline.txt"}) {
        folder.WriteFile(name, "");
    }
    EXPECT_EQ(FileSystem::ListFiles(folder.Path(), "I*.bmp"), (std::vector<std::string>{"icon.bmp", "INFO.BMP"}));
}

INSTANTIATE_TEST_SUITE_P(UserLocales, LocaleFreeTextTest, testing::Values("de_DE", "tr_TR"),
                         [](const testing::TestParamInfo<std::string>& locale) { return locale.param; });

} // namespace
