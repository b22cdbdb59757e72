/*
 * Builds a description from a kind's text and detail, and gets the detail back by removing that
 * same opening, so both directions use one separator.
 */
#include "platform/runtime/ErrorDetail.h"

#include <string_view>

namespace {

constexpr std::string_view kBeforeDetail = ": ";

} // namespace

std::string ErrorDescription(const ErrorKind& kind, const std::string& detail)
{
    std::string description(kind.Text);
    if (!detail.empty()) {
        description += std::string(kBeforeDetail) + detail;
    }
    return description;
}

std::string ErrorDetail(const RuntimeError& error, const ErrorKind& kind)
{
    const std::string& description = error.Description();
    if (error.Number() != kind.Number) {
        return description;
    }
    if (description == kind.Text) {
        return {};
    }
    const std::string opening = std::string(kind.Text) + std::string(kBeforeDetail);
    // For Invalid picture and "bad header", the description "Invalid picture: bad header" gives
    // back "bad header"; a description not opened so is returned whole.
    return description.starts_with(opening) ? description.substr(opening.size()) : description;
}
