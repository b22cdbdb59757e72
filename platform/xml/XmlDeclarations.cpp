#include "platform/xml/XmlDeclarations.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <memory>

namespace {

std::string_view NameOf(const xmlChar* name)
{
    return name != nullptr ? std::string_view(reinterpret_cast<const char*>(name)) : std::string_view();
}

} // namespace

XmlDeclarations::XmlDeclarations(std::string_view documentType)
{
    if (documentType.size() > static_cast<std::size_t>(INT_MAX)) {
        return;
    }
    xmlInitParser();
    // Fed the document type alone and never told that the text ends, libxml2 reads the
    // internal subset and waits for the root element: it reports nothing of the element
    // that never comes.
    const std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> parser(
        xmlCreatePushParserCtxt(nullptr, nullptr, nullptr, 0, nullptr), &xmlFreeParserCtxt);
    if (!parser) {
        return;
    }
    xmlCtxtUseOptions(parser.get(), XML_PARSE_NONET);
    // A fault is told by what is declared, not on the terminal.
    parser->sax->serror = [](void*, xmlErrorPtr) {};
    xmlParseChunk(parser.get(), documentType.data(), static_cast<int>(documentType.size()), 0);
    const std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> document(std::exchange(parser->myDoc, nullptr), &xmlFreeDoc);
    if (!document || document->intSubset == nullptr || parser->wellFormed == 0) {
        return;
    }
    for (const xmlNode* node = document->intSubset->children; node != nullptr; node = node->next) {
        if (node->type == XML_ELEMENT_DECL) {
            elements_.emplace(NameOf(node->name));
        } else if (node->type == XML_ATTRIBUTE_DECL) {
            const auto* attribute = reinterpret_cast<const xmlAttribute*>(node);
            attributes_.emplace(NameOf(attribute->elem), NameOf(attribute->name));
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
