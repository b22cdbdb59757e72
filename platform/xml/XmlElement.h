#pragma once
// One element of an XmlDocument: its name, attributes, child elements, text and its
// serialized form. It keeps its document alive.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

class XmlElement {
public:
    // Made by XmlDocument and by other elements.
    XmlElement(std::shared_ptr<_xmlDoc> document, _xmlNode* node);

    std::string Name() const;
    bool HasAttribute(std::string_view name) const;
    // The attribute's value; "" when the element has no such attribute.
    std::string Attribute(std::string_view name) const;
    // The first child element with the name; nullptr when there is none.
    std::shared_ptr<XmlElement> Child(std::string_view name) const;
    // The child elements in document order: all of them, or those with the name.
    std::vector<std::shared_ptr<XmlElement>> Children(std::string_view name = {}) const;
    // The character content of the element and its descendants, as the parser gave it.
    std::string Text() const;
    // The line of the element's start tag.
    int Line() const;

    // The element as XML text (UTF-8), without XML declaration or document type.
    std::string Serialize() const;
    // The same in Windows-1252: a character the code page lacks is written as a character
    // reference (as "?" inside a comment or processing instruction, where references are
    // not read).
    std::string SerializeAnsi() const;

private:
    std::shared_ptr<_xmlDoc> document_;
    _xmlNode* node_;
};
