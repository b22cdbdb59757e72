/*
 * Converts between a text unit's stored caption and its editable label. The marker is removed or
 * appended depending on whether the extended text is empty.
 */
#include "tokens/CExtendedTextMarker.h"

std::string CExtendedTextMarker::Label(const std::string& caption, const std::string& extended)
{
    // With an empty extended text, the caption is returned unchanged even if it ends in the
    // marker.
    if (extended.empty() || !caption.ends_with(kMarker)) {
        return caption;
    }
    return caption.substr(0, caption.size() - kMarker.size());
}

std::string CExtendedTextMarker::Caption(const std::string& label, const std::string& extended)
{
    return extended.empty() ? label : label + std::string(kMarker);
}
