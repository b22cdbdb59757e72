#pragma once
// A game record keeps its texts in Windows-1252, so a text it keeps can hold only the
// characters of that code page: any other would come back as "?". This is the one rule for
// every place where a text enters the record: the text boxes that feed it leave out what the
// rule refuses as the user types or pastes, and the compiler and the module reader refuse a
// module text that would become a stored text (ModuleDefinitionValues).
#include "platform/text/CharacterRule.h"

#include <memory>
#include <string>
#include <string_view>

class RecordText final : public CharacterRule {
public:
    // The rule that every box feeding the record shares.
    static std::shared_ptr<const CharacterRule> Rule();

    // The characters of the text that Windows-1252 lacks, each once, in the order met.
    std::u32string Unkept(std::string_view utf8) const override;
    // Names the characters left out and says why.
    std::string Note(std::u32string_view unkept) const override;
    // The characters as a message names them: each with its code, so that one that shows as
    // nothing is named too, and only the first few of a long list ("Ω (U+03A9), ...").
    static std::string Named(std::u32string_view unkept);
};
