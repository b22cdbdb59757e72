/*
 * Scans a document type text for declarations, so that queries become set lookups. Each <!ELEMENT
 * adds its element name. Each <!ATTLIST adds its element name and the first attribute name after
 * it.
 */
#include "platform/XmlDeclarations.h"

namespace {

bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The name that starts at or after the position, past blanks; the position moves past it.
std::string_view NextName(std::string_view text, std::size_t& position)
{
    while (position < text.size() && IsBlank(text[position])) {
        ++position;
    }
    const std::size_t start = position;
    // A name also stops at '(', so "<!ELEMENT a(b)>" records "a".
    while (position < text.size() && !IsBlank(text[position]) && text[position] != '>' && text[position] != '(') {
        ++position;
    }
    return text.substr(start, position - start);
}

} // namespace

XmlDeclarations::XmlDeclarations(std::string_view documentType)
{
    static constexpr std::string_view kElement = "<!ELEMENT";
    static constexpr std::string_view kAttributes = "<!ATTLIST";
    for (std::size_t at = documentType.find("<!"); at != std::string_view::npos; at = documentType.find("<!", at + 2)) {
        // Both keywords are nine characters long, so this one offset serves either.
        std::size_t position = at + kElement.size();
        if (documentType.substr(at).starts_with(kElement)) {
            elements_.emplace(NextName(documentType, position));
        } else if (documentType.substr(at).starts_with(kAttributes)) {
            const std::string_view element = NextName(documentType, position);
            // A separate statement reads the element name before the attribute name, because both
            // calls move the same position. Only the first attribute of a list is kept.
            attributes_.emplace(element, NextName(documentType, position));
        }
    }
}

bool XmlDeclarations::DeclaresElement(std::string_view element) const
{
    return elements_.find(element) != elements_.end();
}

bool XmlDeclarations::DeclaresAttribute(std::string_view element, std::string_view attribute) const
{
    return attributes_.find(std::pair<std::string, std::string>(element, attribute)) != attributes_.end();
}
