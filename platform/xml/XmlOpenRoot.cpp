#include "platform/xml/XmlOpenRoot.h"

#include <libxml/tree.h>
#include <libxml/valid.h>
#include <libxml/xmlregexp.h>

#include <array>
#include <memory>

namespace {

std::string Text(const xmlChar* text)
{
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// The name as the document type sees it, with its prefix.
std::string QualifiedName(const xmlNode& element)
{
    const std::string name = Text(element.name);
    return element.ns != nullptr && element.ns->prefix != nullptr ? Text(element.ns->prefix) + ":" + name : name;
}

// The declaration of the element with its content model compiled; nothing for an element
// that the document type does not declare with element content.
xmlElementPtr ElementContentDeclaration(xmlDoc& document, const xmlChar* name)
{
    const xmlElementPtr declaration =
        document.intSubset != nullptr ? xmlGetDtdElementDesc(document.intSubset, name) : nullptr;
    if (declaration == nullptr || declaration->etype != XML_ELEMENT_TYPE_ELEMENT) {
        return nullptr;
    }
    if (declaration->contModel == nullptr) {
        const std::unique_ptr<xmlValidCtxt, decltype(&xmlFreeValidCtxt)> context(xmlNewValidCtxt(), &xmlFreeValidCtxt);
        if (context) {
            xmlValidBuildContentModel(context.get(), declaration);
        }
    }
    return declaration->contModel != nullptr ? declaration : nullptr;
}

// libxml2's words for an element whose children break its content model; the list names
// its children up to the one that breaks it.
std::string ContentFault(const xmlElement& declaration, const std::string& children)
{
    std::array<char, 5000> expected{};
    xmlSnprintfElementContent(expected.data(), static_cast<int>(expected.size()), declaration.content, 1);
    return "Element " + Text(declaration.name) + " content does not follow the DTD, expecting " +
           std::string(expected.data()) + ", got (" + children + " ...)";
}

} // namespace

std::optional<std::string> XmlOpenRoot::Fault(xmlDoc& document, xmlNode& root, std::string_view nextChild)
{
    const xmlElementPtr declaration = ElementContentDeclaration(document, root.name);
    if (declaration == nullptr) {
        return std::nullopt;
    }
    // The whole root's validation looks at its content first, then at its attributes.
    const std::unique_ptr<xmlRegExecCtxt, decltype(&xmlRegFreeExecCtxt)> content(
        xmlRegNewExecCtxt(declaration->contModel, nullptr, nullptr), &xmlRegFreeExecCtxt);
    if (!content) {
        return std::nullopt; // the whole root's validation will tell
    }
    std::string children;
    // Whether the content may go on with the element, which joins the list either way.
    const auto fits = [&](const std::string& name) {
        children += (children.empty() ? "" : " ") + name;
        return xmlRegExecPushString(content.get(), reinterpret_cast<const xmlChar*>(name.c_str()), nullptr) >= 0;
    };
    for (xmlNodePtr child = root.children; child != nullptr; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && !fits(QualifiedName(*child))) {
            return ContentFault(*declaration, children);
        }
        // Element content holds no text but white space.
        const bool text =
            child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE || child->type == XML_ENTITY_REF_NODE;
        if (text && !(child->type == XML_TEXT_NODE && xmlIsBlankNode(child) != 0)) {
            children += (children.empty() ? "" : " ") + std::string("CDATA");
            return ContentFault(*declaration, children);
        }
    }
    if (!fits(std::string(nextChild))) {
        return ContentFault(*declaration, children);
    }
    for (xmlAttributePtr attribute = declaration->attributes; attribute != nullptr; attribute = attribute->nexth) {
        if (attribute->def == XML_ATTRIBUTE_REQUIRED && attribute->prefix == nullptr &&
            xmlHasProp(&root, attribute->name) == nullptr) {
            return "Element " + Text(root.name) + " does not carry attribute " + Text(attribute->name);
        }
    }
    return std::nullopt;
}
