/*
 * Loads a document type from a custom resource as ANSI text, cut at its first NUL.
 */
#include "platform/XmlDocumentType.h"

#include "platform/CustomResource.h"
#include "platform/TextCodec.h"

#include <string_view>

std::string XmlDocumentType::Load(int resourceId)
{
    const auto bytes = CustomResource::Read(resourceId);
    if (!bytes) {
        return "";
    }
    std::string_view text(*bytes);
    text = text.substr(0, text.find('\0'));
    return TextCodec::FromAnsi(text);
}
