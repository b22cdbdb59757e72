#include "core/RecordText.h"

#include "platform/text/TextCodec.h"

#include <cstdio>

namespace {

// The most characters a message names; a paste may bring thousands.
constexpr std::size_t kMostNamed = 8;
} // namespace

std::shared_ptr<const CharacterRule> RecordText::Rule()
{
    static const auto rule = std::make_shared<const RecordText>();
    return rule;
}

std::u32string RecordText::Unkept(std::string_view utf8) const
{
    return TextCodec::Lacking(utf8);
}

std::string RecordText::Note(std::u32string_view unkept) const
{
    // The code page, Windows-1252, in the words of a player who has never heard of it.
    return "Left out: " + Named(unkept) +
           ". A saved game holds only the letters, digits and signs of Western European languages.";
}

std::string RecordText::Named(std::u32string_view unkept)
{
    std::string named;
    for (std::size_t i = 0; i < unkept.size(); ++i) {
        if (i == kMostNamed) {
            return named + ", ...";
        }
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(unkept[i]));
        named += (named.empty() ? "" : ", ") + TextCodec::ToUtf8(unkept.substr(i, 1)) + " (" + code + ")";
    }
    return named;
}
