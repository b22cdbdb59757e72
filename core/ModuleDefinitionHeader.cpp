/*
 * Parses the start of a stored module definition. It decodes no more than the first kMaxLength
 * bytes from the system code page and stops at game_id. A header cut off by the bound is told
 * apart from other parse failures.
 */
#include "core/ModuleDefinitionHeader.h"

#include "platform/text/TextCodec.h"
#include "platform/xml/XmlDocument.h"

ModuleDefinitionHeader::Reading ModuleDefinitionHeader::Read(std::string_view documentType, std::string_view stored)
{
    // substr clamps to the text's size, so a shorter definition is read whole.
    const std::string_view start = stored.substr(0, static_cast<std::size_t>(kMaxLength));
    XmlParseError error;
    bool textEndsFirst = false;
    Reading reading;
    if (const auto document =
            XmlDocument::ParseStart(documentType, TextCodec::FromAnsi(start), "game_id", error, textEndsFirst)) {
        reading.Root = document->Root();
        return reading;
    }
    // A definition cut at the bound, or one just as long, holds no header that ends within it.
    reading.EndsBeyondBound = textEndsFirst && static_cast<std::int64_t>(start.size()) == kMaxLength;
    reading.FailureReason = error.Reason();
    return reading;
}

std::string ModuleDefinitionHeader::BeyondBoundReason(const std::string& definition)
{
    return "the header (up to game_id) does not end within the first " + std::to_string(kMaxLength) + " bytes of " +
           definition;
}
