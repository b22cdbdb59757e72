#pragma once
// What a parse of outside XML may cost, checked by one plain pass over the text before the
// parser sees it: libxml2 spends time quadratic in the attributes of a start tag (its check
// for duplicates), and memory on a node for every element, attribute, comment, processing
// instruction and run of character data, with a text of its own for most of them. The
// limits hold every module definition: the document type gives an element at most two
// attributes and five levels, and the largest definition the programs accept makes about
// 1 570 000 nodes and texts. Nodes are held just beyond that, so that no text costs the
// parser more than that definition does.
#include "platform/XmlParseError.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

class XmlLimits {
public:
    static constexpr int kMaxAttributes = 16;
    static constexpr int kMaxDepth = 32;
    // Nodes and texts in all: an element or a blank run of character data counts one; an
    // attribute, a comment, a processing instruction or any other run counts two.
    static constexpr std::int64_t kMaxNodes = 1'600'000;

    // Checks a text piece by piece, as a parser is fed it, in time linear in its length
    // whatever it holds.
    class Scan {
    public:
        Scan(std::string_view text, int firstLine);
        ~Scan();
        Scan(const Scan&) = delete;
        Scan& operator=(const Scan&) = delete;
        // Checks the text up to that length (and the rest of a construct that begins
        // before it): the first limit passed, here or earlier, as a parse error whose line
        // counts from firstLine; nothing while the text keeps them all.
        std::optional<XmlParseError> To(std::size_t length);

    private:
        class Scanner;
        std::unique_ptr<Scanner> scanner_;
        std::optional<XmlParseError> failure_;
    };
};
