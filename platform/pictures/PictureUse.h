#pragma once
// What a picture is decoded for: the size it is shown at, and so what decoding it may cost.
// A picture whose header declares more is refused before anything is paid for it.
#include <cstdint>
#include <optional>
#include <string>

class PictureHeader;

class PictureUse {
public:
    // The most scans of a JPEG: each is a pass over the whole image, and a picture needs a few.
    static constexpr int kMostScans = 100;

    // A map: shown at its own size, up to the largest map (8000 x 8000 pixels at 32 bits), the
    // image and the decoder's own memory together.
    static PictureUse Whole();
    // An image of a list of that size, or the New Game picture (0 x 0: at its own size, up to
    // a large screen): its decoding may cost what a bitmap of 1024 x 1024 pixels does (about
    // 50 ms of a processor's time), or, when it is no larger than where it is shown, what the
    // costliest picture of its size does.
    static PictureUse Shown(int width, int height);

    int ShownWidth() const { return shownWidth_; }
    int ShownHeight() const { return shownHeight_; }

    // Why decoding what the header declares would cost more than the use allows, or nothing.
    std::optional<std::string> Refusal(const PictureHeader& header) const;
    // The reduction (1, 2, 4 or 8) at which a JPEG is decoded: the smallest of its reduced
    // sizes that is not smaller than the size shown.
    int Reduction(const PictureHeader& header) const;

private:
    PictureUse(int width, int height, std::int64_t mostBytes, std::int64_t mostWork);

    int shownWidth_ = 0;
    int shownHeight_ = 0;
    // The memory of the image and of the decoder's own work.
    std::int64_t mostBytes_ = 0;
    // The decoder's work, in the units of PictureHeader::Cost.
    std::int64_t mostWork_ = 0;
    // The largest picture that costs what showing its pixels does: none for a map.
    std::int64_t fittingWidth_ = 0;
    std::int64_t fittingHeight_ = 0;
};
