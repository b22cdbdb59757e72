#pragma once
// Makes a token of the kind that a module's table or definition names by its class name
// ("CQuantityToken", "CEmptyToken", "CNumericToken", "CTextToken", "CArrowToken"),
// compared without regard to case.
#include <memory>
#include <string>

class IToken;

class CTokenFactory {
public:
    // A new token, not yet constructed; nullptr for a name of no kind.
    static std::shared_ptr<IToken> Create(const std::string& className);
};
