/*
 * Loads a custom resource as text: its bytes up to the first NUL, converted from ANSI.
 */
#include "platform/xml/XmlDocumentType.h"

#include "platform/files/CustomResource.h"
#include "platform/text/TextCodec.h"

#include <string_view>

std::string XmlDocumentType::Load(int resourceId)
{
    const auto bytes = CustomResource::Read(resourceId);
    if (!bytes) {
        return "";
    }
    std::string_view text(*bytes);
    // Without a NUL, find returns npos and the whole text stays.
    text = text.substr(0, text.find('\0'));
    return TextCodec::FromAnsi(text);
}
