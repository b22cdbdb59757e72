/*
 * Checks that CIdMaker returns ids of exactly 32 upper-case hexadecimal digits, and that two calls
 * on one const maker give different ids.
 */
#include "core/CIdMaker.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

TEST(CIdMakerTest, GeneratedIdsAreThirtyTwoUpperCaseHexDigits)
{
    const CIdMaker ids;
    const std::string first = ids.GenerateId();
    const std::string second = ids.GenerateId();
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9A-F]{32}"))) << first;
    EXPECT_TRUE(std::regex_match(second, std::regex("[0-9A-F]{32}"))) << second;
    EXPECT_NE(first, second);
}
