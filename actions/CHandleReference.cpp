/*
 * Parses a handle's Data and builds the three-id part that both handles of a new arrow share.
 */
#include "actions/CHandleReference.h"

std::optional<CHandleReference> CHandleReference::Parse(const std::string& data)
{
    const bool kindKnown = data.compare(0, kKindLength, kHead) == 0 || data.compare(0, kKindLength, kTail) == 0;
    if (data.size() != kLength || !kindKnown) {
        return std::nullopt;
    }
    // Keeps the 96 characters after the kind, so the HEAD and TAIL references of one arrow are
    // equal.
    return CHandleReference(data.substr(kKindLength));
}

CHandleReference::CHandleReference(const std::string& headId, const std::string& tailId, const std::string& arrowId)
    : ids_(headId + tailId + arrowId)
{
}
