#pragma once
// The checks that the document type makes of a root element only when the root ends, made
// while it is still open: a document read only as far as a child of the root is refused
// for what that part holds just as the whole document would be, in the same words.
#include <optional>
#include <string>
#include <string_view>

struct _xmlDoc;
struct _xmlNode;

class XmlOpenRoot {
public:
    // Why the open root cannot go on with a child of that name: its children so far, with
    // the new one, are no beginning of the content that the document type declares for it
    // (an element out of order or repeated, or text between its children), or it lacks a
    // required attribute. The first is told as libxml2 tells it of the whole root, its list
    // of children cut ("...") after the first that does not fit; nothing when the root may
    // go on.
    static std::optional<std::string> Fault(_xmlDoc& document, _xmlNode& root, std::string_view nextChild);
};
