/*
 * Maps a class name to a newly made token of that kind by trying the five names in turn; the token
 * still needs its Constructor call before use.
 */
#include "tokens/CTokenFactory.h"

#include "platform/text/TextCodec.h"
#include "tokens/CArrowToken.h"
#include "tokens/CEmptyToken.h"
#include "tokens/CNumericToken.h"
#include "tokens/CQuantityToken.h"
#include "tokens/CTextToken.h"

std::shared_ptr<IToken> CTokenFactory::Create(const std::string& className)
{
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
    // An unknown or empty name yields nullptr instead of raising.
    return nullptr;
}
