#pragma once
// A validated XML document read from text that carries its document type in front, as
// module definitions are read: no network, no outside DTD, no entity substitution.
#include "platform/xml/XmlElement.h"
#include "platform/xml/XmlParseError.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct _xmlDoc;

class XmlDocument {
public:
    // Parses the document type text immediately followed by the text (both UTF-8) and
    // validates the whole against that document type; a text beyond the XmlLimits is
    // refused before it is parsed. Carriage returns that end a line
    // alone count as line ends, so line numbers are those of the combined text. Returns
    // nullptr and fills the error when the text is not well-formed or not valid.
    // The text is taken over, so that a long one is not held twice.
    static std::shared_ptr<XmlDocument> Parse(std::string_view documentType, std::string text, XmlParseError& error);

    // The same, read and validated only as far as the end tag of the root's child element of
    // that name and the start of the root's next child, so that its cost is that of the text
    // before it: the root holds its attributes and its children up to that one. The text may
    // be the start of a longer one, cut anywhere after that end tag. Returns nullptr and
    // fills the error when that part is not well-formed or not valid, or when the text ends
    // before the element does (then textEndsFirst is set). The root counts as valid when its
    // attributes are and its children so far can begin its content: order, repeats and text
    // between them are refused as the whole document's validation refuses them.
    static std::shared_ptr<XmlDocument> ParseStart(std::string_view documentType, std::string_view text,
                                                   std::string_view lastElement, XmlParseError& error,
                                                   bool& textEndsFirst);

    // What Parse refuses the text for before it parses it: the first of the XmlLimits that
    // it passes; nothing when it keeps them all.
    static std::optional<XmlParseError> BeyondLimits(std::string_view documentType, std::string text);

    // The text of a file as an author wrote it: UTF-8 (a leading byte order mark dropped)
    // when the bytes are valid UTF-8, else Windows-1252.
    static std::string DecodeFileText(std::string_view bytes);

    std::shared_ptr<XmlElement> Root() const;

    explicit XmlDocument(std::shared_ptr<_xmlDoc> document);

private:
    std::shared_ptr<_xmlDoc> document_;
};
