#pragma once
// What a parse of outside XML may cost, checked by one plain pass over the text before the
// parser sees it: libxml2 spends time quadratic in the attributes of a start tag (its check
// for duplicates) and in the distinct names past some thousands, and memory on every node,
// every distinct name and every byte. A name that the document type does not declare (an
// element, an attribute, a namespace declaration, an entity) is refused where it stands.
#include "platform/xml/XmlParseError.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

class XmlLimits {
public:
    // The costs below were measured on this libxml2 (2.9.14); another one may keep more of a
    // text, or spend more time on it, than they allow for.
    static constexpr int kMeasuredParserVersion = 20914;
    // The version of the libxml2 that the program runs with, in the same form.
    static int ParserVersion();

    static constexpr int kMaxAttributes = 16;
    static constexpr int kMaxDepth = 32;

    // What libxml2 (2.9, 64 bits) keeps of a text, in bytes of the heap as measured:
    static constexpr std::int64_t kNodeCost = 128;      // an element, run of text, comment or PI
    static constexpr std::int64_t kAttributeCost = 240; // an attribute with its value's text node
    static constexpr std::int64_t kNameCost = 64;       // a distinct name
    static constexpr std::int64_t kNameByteCost = 3;    // and a byte of it: 1 to 2.8 were measured
    static constexpr std::int64_t NameCost(std::int64_t length) { return kNameCost + kNameByteCost * length; }
    // A text's own copy, which grows by doubling while the parser hands it over in pieces,
    // with the allocator's rounding.
    static constexpr std::int64_t kTextCost = 32;
    static constexpr std::int64_t TextCost(std::int64_t length) { return kTextCost + 2 * length + length / 16; }
    // Besides: the parser's copy of the whole text, one byte a byte; and a comment, PI or
    // attribute value is gathered in a buffer of its own first, which adds the longest of
    // them once more.

    // The limit is what the costliest module definition costs: 32767 tokens (the most a
    // module has), each in a category of its own beside a comment and a PI, every element
    // and attribute of the document type present with a text of its own, a blank run
    // between any two tags, and all within the 16 MB a stored definition holds. A token so
    // holds 11 elements, 3 attributes, 9 texts, 15 blank runs, the comment and the PI (whose
    // target, "p" and the token's id, is a name of its own of up to 7 bytes), 29 texts of
    // their own, and 356 bytes of markup that cost one byte each. Every other byte is a
    // character of a text, at most 3 bytes of UTF-8, each costing 1 + 2 (and a little
    // rounding), and once more for the longest: 13 a stored byte. The header and settings
    // (33 elements, an attribute, 25 texts, 35 blank runs) are a rounding error beside 32767
    // tokens: 64 KB covers them.
    static constexpr std::int64_t kDefinitionTokens = 32767;
    static constexpr std::int64_t kDefinitionBytes = std::int64_t{16} << 20;
    static constexpr std::int64_t kTokenMarkupBytes = 356;
    static constexpr std::int64_t kTokenCost = 11 * kNodeCost + 3 * kAttributeCost + (9 + 15 + 2) * kNodeCost +
                                               29 * kTextCost + kNameCost + kNameByteCost * 7 + kTokenMarkupBytes;
    static constexpr std::int64_t kMaxCost = kDefinitionTokens * kTokenCost +
                                             13 * (kDefinitionBytes - kDefinitionTokens * kTokenMarkupBytes) +
                                             (std::int64_t{64} << 10);

    // libxml2 (2.9) looks every name up in its dictionary, whose hash table stops growing at
    // some thousands of slots: past that, each new name walks chains that lengthen with the
    // names, and a text of a million distinct names takes a minute. So their number has a
    // limit of its own. Element and attribute names are those the document type declares,
    // and texts and attribute values never enter the dictionary (see XmlDocument): a
    // definition's names are the few dozen declared and a PI target a token. About twice that:
    static constexpr std::int64_t kMaxNames = std::int64_t{1} << 16;

    // Checks a text piece by piece, as a parser is fed it, in time linear in its length
    // whatever it holds.
    class Scan {
    public:
        // The document type declares the element and attribute names that the text may use.
        Scan(std::string_view documentType, std::string_view text, int firstLine);
        ~Scan();
        Scan(const Scan&) = delete;
        Scan& operator=(const Scan&) = delete;
        // Checks the text up to that length (and the rest of a construct that begins
        // before it): the first limit passed, here or earlier, as a parse error whose line
        // counts from firstLine; nothing while the text keeps them all.
        std::optional<XmlParseError> To(std::size_t length);
        // What the text checked so far costs the parser, in bytes.
        std::int64_t Cost() const;
        // The distinct names in the text checked so far.
        std::int64_t Names() const;

    private:
        class Scanner;
        std::unique_ptr<Scanner> scanner_;
        std::optional<XmlParseError> failure_;
    };
};
