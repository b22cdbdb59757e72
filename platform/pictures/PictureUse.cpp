#include "platform/pictures/PictureUse.h"

#include "platform/pictures/PictureHeader.h"

namespace {

// Pictures come from module files, which are untrusted: a header may claim any size, so
// decoding never takes more than this (a 8000 x 8000 map at 32 bits fits).
constexpr std::int64_t kMostMapBytes = std::int64_t{256} << 20;
constexpr std::int64_t kMostShownBytes = std::int64_t{64} << 20;
// A bitmap of 8000 x 8000 pixels and more; a bitmap of 1024 x 1024.
constexpr std::int64_t kMostMapWork = std::int64_t{1} << 28;
constexpr std::int64_t kMostShownWork = std::int64_t{1} << 20;
constexpr std::int64_t kBytesPerPixel = 4;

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
    return PictureUse(width, height, kMostShownBytes, kMostShownWork);
}

std::optional<std::string> PictureUse::Refusal(const PictureHeader& header) const
{
    const std::string size = std::to_string(header.Width()) + " x " + std::to_string(header.Height()) + " pixels";
    if (header.Scans() > kMostScans) {
        return "a JPEG of " + std::to_string(header.Scans()) + " scans, more than " + std::to_string(kMostScans);
    }
    if (header.Work() > mostWork_) {
        return "a picture of " + size + " costs too much to decode where it is shown";
    }
    const int reduction = Reduction(header);
    const std::int64_t imageBytes =
        std::int64_t{header.Width() / reduction} * (header.Height() / reduction) * kBytesPerPixel;
    if (imageBytes + header.CoefficientBytes() > mostBytes_) {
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
