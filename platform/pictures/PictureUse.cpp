#include "platform/pictures/PictureUse.h"

#include "platform/pictures/PictureHeader.h"

#include <algorithm>

namespace {

// Pictures come from module files, which are untrusted: a header may claim any size, so
// decoding never takes more than this (a 8000 x 8000 map at 32 bits fits).
constexpr std::int64_t kMostMapBytes = std::int64_t{256} << 20;
constexpr std::int64_t kMostShownBytes = std::int64_t{64} << 20;
// A bitmap of 8000 x 8000 pixels and more; a bitmap of 1024 x 1024.
constexpr std::int64_t kMostMapWork = std::int64_t{1} << 28;
constexpr std::int64_t kMostShownWork = std::int64_t{1} << 20;
// What a picture no larger than where it is shown may cost for each of its pixels, so that
// every such picture is shown: the costliest a writer makes, a JPEG of noise at the highest
// quality with every colour at full resolution, takes 9 in work with Huffman coding and 21
// with arithmetic coding; in memory, the image and the coefficients of four colours.
constexpr std::int64_t kMostWorkPerFittingPixel = 24;
constexpr std::int64_t kMostBytesPerFittingPixel = 4 + 4 * 2;
// A picture shown at its own size (the New Game picture) may be as large as a large screen.
constexpr std::int64_t kLargestScreenWidth = 3840;
constexpr std::int64_t kLargestScreenHeight = 2160;

} // namespace

PictureUse::PictureUse(int width, int height, std::int64_t mostBytes, std::int64_t mostWork)
    : shownWidth_(width), shownHeight_(height), mostBytes_(mostBytes), mostWork_(mostWork)
{
}

PictureUse PictureUse::Whole()
{
    return PictureUse(0, 0, kMostMapBytes, kMostMapWork);
}

PictureUse PictureUse::Shown(int width, int height)
{
    PictureUse use(width, height, kMostShownBytes, kMostShownWork);
    use.fittingWidth_ = width > 0 ? width : kLargestScreenWidth;
    use.fittingHeight_ = height > 0 ? height : kLargestScreenHeight;
    use.mostBytes_ = std::max(kMostShownBytes, use.fittingWidth_ * use.fittingHeight_ * kMostBytesPerFittingPixel);
    return use;
}

std::optional<std::string> PictureUse::Refusal(const PictureHeader& header) const
{
    const std::string size = std::to_string(header.Width()) + " x " + std::to_string(header.Height()) + " pixels";
    if (header.Scans() > kMostScans) {
        return "a JPEG of " + std::to_string(header.Scans()) + " scans, more than " + std::to_string(kMostScans);
    }
    const int reduction = Reduction(header);
    const PictureHeader::Cost cost = header.CostAt(reduction);
    // A picture no larger than where it is shown costs what showing that many pixels does.
    const std::int64_t decodedWidth = header.Width() / reduction;
    const std::int64_t decodedHeight = header.Height() / reduction;
    const bool fits = decodedWidth <= fittingWidth_ && decodedHeight <= fittingHeight_;
    const std::int64_t mostWork =
        fits ? std::max(mostWork_, decodedWidth * decodedHeight * kMostWorkPerFittingPixel) : mostWork_;
    if (cost.work > mostWork) {
        return "a picture of " + size + " costs too much to decode where it is shown";
    }
    if (cost.bytes > mostBytes_) {
        return "a picture of " + size + " takes too much memory to decode";
    }
    return std::nullopt;
}

int PictureUse::Reduction(const PictureHeader& header) const
{
    if (header.PictureKind() != PictureHeader::Kind::Jpeg || shownWidth_ <= 0 || shownHeight_ <= 0) {
        return 1;
    }
    int reduction = 8;
    while (reduction > 1 && (header.Width() / reduction < shownWidth_ || header.Height() / reduction < shownHeight_)) {
        reduction /= 2;
    }
    return reduction;
}
