#pragma once
// Which characters a text box keeps, for a box whose text goes where not every character
// can: the box leaves out what the rule refuses as the user types or pastes, and shows the
// rule's note, so that the box never shows what would not be kept. The rule of every box
// whose text a game file keeps is core/RecordText.
#include <string>
#include <string_view>

class CharacterRule {
public:
    virtual ~CharacterRule() = default;
    // The characters of the UTF-8 text that cannot be kept, each once, in the order met;
    // empty when all can.
    virtual std::u32string Unkept(std::string_view utf8) const = 0;
    // What the user reads when the characters were left out.
    virtual std::string Note(std::u32string_view unkept) const = 0;
};
