#include "platform/xml/XmlElement.h"

#include "platform/text/TextCodec.h"

#include <libxml/tree.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <cstdint>
#include <new>

namespace {

const xmlChar* Xml(const std::string& text)
{
    return reinterpret_cast<const xmlChar*>(text.c_str());
}

// Takes a string that libxml2 allocated.
std::string Take(xmlChar* text)
{
    if (text == nullptr) {
        return "";
    }
    std::string result(reinterpret_cast<const char*>(text));
    xmlFree(text);
    return result;
}

bool NameIs(const xmlNode* node, std::string_view name)
{
    return node->type == XML_ELEMENT_NODE &&
           (name.empty() || std::string_view(reinterpret_cast<const char*>(node->name)) == name);
}

// Length of the UTF-8 sequence that begins with the byte (1 for anything unexpected).
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0) return 4;
    if (lead >= 0xE0) return 3;
    if (lead >= 0xC0) return 2;
    return 1;
}

char32_t CodePoint(std::string_view sequence)
{
    const auto lead = static_cast<unsigned char>(sequence[0]);
    char32_t code = sequence.size() == 1 ? lead : lead & (0x7F >> sequence.size());
    for (std::size_t i = 1; i < sequence.size(); ++i) {
        code = (code << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    }
    return code;
}

} // namespace

XmlElement::XmlElement(std::shared_ptr<_xmlDoc> document, _xmlNode* node) : document_(std::move(document)), node_(node)
{
}

std::string XmlElement::Name() const
{
    return reinterpret_cast<const char*>(node_->name);
}

bool XmlElement::HasAttribute(std::string_view name) const
{
    return xmlHasProp(node_, Xml(std::string(name))) != nullptr;
}

std::string XmlElement::Attribute(std::string_view name) const
{
    const xmlAttr* attribute = xmlHasProp(node_, Xml(std::string(name)));
    if (attribute == nullptr) {
        return "";
    }
    // A value of one text, as the parser leaves it, is copied once, straight from the tree:
    // it may run to megabytes.
    const xmlNode* value = attribute->type == XML_ATTRIBUTE_NODE ? attribute->children : nullptr;
    if (value != nullptr && value->next == nullptr && value->type == XML_TEXT_NODE && value->content != nullptr) {
        return reinterpret_cast<const char*>(value->content);
    }
    return Take(xmlGetProp(node_, Xml(std::string(name))));
}

std::shared_ptr<XmlElement> XmlElement::Child(std::string_view name) const
{
    for (xmlNode* child = node_->children; child != nullptr; child = child->next) {
        if (NameIs(child, name)) {
            return std::make_shared<XmlElement>(document_, child);
        }
    }
    return nullptr;
}

std::vector<std::shared_ptr<XmlElement>> XmlElement::Children(std::string_view name) const
{
    std::vector<std::shared_ptr<XmlElement>> children;
    for (xmlNode* child = node_->children; child != nullptr; child = child->next) {
        if (NameIs(child, name)) {
            children.push_back(std::make_shared<XmlElement>(document_, child));
        }
    }
    return children;
}

std::string XmlElement::Text() const
{
    return Take(xmlNodeGetContent(node_));
}

int XmlElement::Line() const
{
    return static_cast<int>(xmlGetLineNo(node_));
}

std::string XmlElement::Serialize() const
{
    // Written straight into the string, which grows by doubling: a buffer of libxml2's own
    // grows by each chunk written, copying a big definition over and over.
    std::string text;
    const auto append = [](void* context, const char* bytes, int length) {
        try {
            static_cast<std::string*>(context)->append(bytes, static_cast<std::size_t>(length));
            return length;
        } catch (const std::bad_alloc&) {
            return -1;
        }
    };
    // With an explicit UTF-8 encoding the text is written as it is, only markup escaped.
    xmlSaveCtxtPtr saver = xmlSaveToIO(append, nullptr, &text, "UTF-8", XML_SAVE_NO_DECL);
    if (saver == nullptr) {
        return "";
    }
    const long written = xmlSaveTree(saver, node_);
    // Closing flushes what the saver still holds.
    if (xmlSaveClose(saver) < 0 || written < 0) {
        return "";
    }
    return text;
}

std::string XmlElement::SerializeAnsi() const
{
    const std::string utf8 = Serialize();
    std::string ansi;
    ansi.reserve(utf8.size());
    std::string_view closing; // "-->" or "?>" while inside a comment or processing instruction
    for (std::size_t pos = 0; pos < utf8.size();) {
        // ASCII stays as it is; only "<" and the first characters of "-->" and "?>" can
        // change what follows. Copied straight, it is most of a definition.
        if (const char byte = utf8[pos];
            static_cast<unsigned char>(byte) < 0x80 && byte != '<' && byte != '-' && byte != '?') {
            ansi += byte;
            ++pos;
            continue;
        }
        const std::string_view rest = std::string_view(utf8).substr(pos);
        if (closing.empty() && (rest.starts_with("<!--") || rest.starts_with("<?"))) {
            closing = rest.starts_with("<!--") ? "-->" : "?>";
        } else if (!closing.empty() && rest.starts_with(closing)) {
            ansi += closing;
            pos += closing.size();
            closing = {};
            continue;
        }
        const std::string_view sequence =
            rest.substr(0, std::min(SequenceLength(static_cast<unsigned char>(rest[0])), rest.size()));
        const std::string converted = TextCodec::ToAnsi(sequence);
        if (converted == "?" && sequence != "?" && closing.empty()) {
            ansi += "&#" + std::to_string(static_cast<std::uint32_t>(CodePoint(sequence))) + ";";
        } else {
            ansi += converted;
        }
        pos += sequence.size();
    }
    return ansi;
}
