#pragma once
// The names that a document type declares: its elements, and the attributes of each. A name
// it does not declare can never be valid, so a text that holds one is refused as soon as it
// is read, before the parser keeps it.
#include <set>
#include <string>
#include <string_view>
#include <utility>

class XmlDeclarations {
public:
    // The element and attribute declarations of the document type's internal subset, as
    // libxml2 parses them (every attribute of an attribute-list declaration). A document
    // type that libxml2 cannot read declares nothing.
    explicit XmlDeclarations(std::string_view documentType);

    bool DeclaresElement(std::string_view element) const;
    bool DeclaresAttribute(std::string_view element, std::string_view attribute) const;

private:
    std::set<std::string, std::less<>> elements_;
    std::set<std::pair<std::string, std::string>, std::less<>> attributes_;
};
