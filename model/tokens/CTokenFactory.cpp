/*
 * Builds a new, default-made token of the kind that a class name names, ignoring letter case.
 */
#include "model/tokens/CTokenFactory.h"

#include "model/tokens/CArrowToken.h"
#include "model/tokens/CEmptyToken.h"
#include "model/tokens/CNumericToken.h"
#include "model/tokens/CQuantityToken.h"
#include "model/tokens/CTextToken.h"
#include "platform/TextCodec.h"

std::shared_ptr<IToken> CTokenFactory::Create(const std::string& className)
{
    // CompareIgnoringCase gives 0 on a match, so "cquantitytoken" also builds a CQuantityToken.
    const auto is = [&className](const char* kind) { return TextCodec::CompareIgnoringCase(className, kind) == 0; };
    if (is("CQuantityToken")) {
        return std::make_shared<CQuantityToken>();
    }
    if (is("CEmptyToken")) {
        return std::make_shared<CEmptyToken>();
    }
    if (is("CNumericToken")) {
        return std::make_shared<CNumericToken>();
    }
    if (is("CTextToken")) {
        return std::make_shared<CTextToken>();
    }
    if (is("CArrowToken")) {
        return std::make_shared<CArrowToken>();
    }
    // An unknown class name gives an empty pointer rather than raising.
    return nullptr;
}
