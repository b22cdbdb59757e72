/*
 * Checks that CTokenFactory::Create turns a class name, matched in any letter case, into a token
 * whose Class() gives the exact spelling, and gives no token for an empty, unknown or blank-padded
 * name.
 */
#include "model/IToken.h"
#include "tokens/CTokenFactory.h"

#include <gtest/gtest.h>

namespace {

TEST(TokenFactoryTest, ClassNamesMakeTheirKindInAnyLetterCase)
{
    const struct {
        const char* name;
        const char* kind; // "" for no token
    } cases[] = {
        {"CQuantityToken", "CQuantityToken"},
        {"CEmptyToken", "CEmptyToken"},
        {"CNumericToken", "CNumericToken"},
        {"CTextToken", "CTextToken"},
        {"CArrowToken", "CArrowToken"},
        {"carrowtoken", "CArrowToken"},
        {"CQUANTITYTOKEN", "CQuantityToken"},
        {"", ""},
        {"CImageToken", ""},
        {"CArrowToken ", ""},
    };
    for (const auto& c : cases) {
        const auto token = CTokenFactory::Create(c.name);
        EXPECT_EQ(token ? token->Class() : "", c.kind) << '"' << c.name << '"';
    }
}

} // namespace
