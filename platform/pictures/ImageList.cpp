#include "platform/pictures/ImageList.h"

#include "platform/runtime/RuntimeError.h"

#include <algorithm>
#include <exception>

namespace {

// Sizes come from module definitions, which are outside input: a list image larger than
// this is no token picture and would only exhaust memory.
constexpr int kMaxImageSide = 4096;

// What the fitted images of deferred pictures may take beside those a paint shows: more
// than a large screen shows of them at once.
constexpr std::size_t kMostKeptBytes = std::size_t{48} << 20;

void RequireImageSide(int side, const char* member)
{
    if (side < 0 || side > kMaxImageSide) {
        throw RuntimeError(Errors::InvalidPropertyValue, std::string("ImageList.") + member,
                           std::to_string(side) + " pixels");
    }
}

constexpr QRgb kColourBits = 0x00FFFFFF;

QRgb ToRgb(std::int32_t color)
{
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

// Whether every pixel of a 32-bit picture with alpha is opaque or zero: then its pixels
// read the same premultiplied.
bool OpaqueOrZero(const QImage& image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255 || pixel == 0; })) {
            return false;
        }
    }
    return true;
}

// A fitted picture without a pixel that lets anything through is kept without alpha: a
// viewer draws it as it is, copied rather than blended, and needs no copy of its own.
QImage WithoutAlphaWhenOpaque(QImage image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        if (!std::all_of(line, line + image.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; })) {
            return image;
        }
    }
    image.convertTo(QImage::Format_RGB32);
    return image;
}

} // namespace

ImageList::ImageList(int index) : index_(index), largestFirstSide_(kMaxImageSide)
{
}

void ImageList::RequireEmpty(const char* member) const
{
    if (!images_.empty()) {
        throw RuntimeError(Errors::ImageListNotEmpty, std::string("ImageList.") + member);
    }
}

void ImageList::SetImageWidth(int width)
{
    RequireEmpty("ImageWidth");
    RequireImageSide(width, "ImageWidth");
    width_ = width;
}

void ImageList::SetImageHeight(int height)
{
    RequireEmpty("ImageHeight");
    RequireImageSide(height, "ImageHeight");
    height_ = height;
}

void ImageList::SetLargestFirstSide(int side)
{
    RequireEmpty("LargestFirstSide");
    RequireImageSide(side, "LargestFirstSide");
    largestFirstSide_ = side;
}

void ImageList::SetMaskColor(std::int32_t color)
{
    RequireEmpty("MaskColor");
    maskColor_ = color;
}

void ImageList::SetUseMaskColor(bool use)
{
    RequireEmpty("UseMaskColor");
    useMaskColor_ = use;
}

int ImageList::Add(const std::string& key, const QImage& picture)
{
    if (picture.isNull()) {
        throw RuntimeError(Errors::ImageInvalidPicture, "ImageList.Add");
    }
    if (width_ <= 0 || height_ <= 0) {
        width_ = std::min(picture.width(), largestFirstSide_);
        height_ = std::min(picture.height(), largestFirstSide_);
    }
    // The mask goes first: scaling blends neighbouring pixels, and a blend of the mask
    // colour would no longer match it and would show as a fringe around the image.
    return Append(
        key, std::make_shared<const Source>(Source{WithoutAlphaWhenOpaque(Scaled(Masked(picture))), nullptr, nullptr}));
}

int ImageList::AddDeferred(const std::string& key, Decoder decode, LossReport lost)
{
    if (width_ <= 0 || height_ <= 0) {
        throw RuntimeError(Errors::ImageInvalidPicture, "ImageList.Add", "no image size");
    }
    return Append(key, std::make_shared<const Source>(Source{QImage(), std::move(decode), std::move(lost)}));
}

int ImageList::AddShared(const std::string& key, int index)
{
    return Append(key, At(index, "Add").source);
}

int ImageList::Append(const std::string& key, std::shared_ptr<const Source> source)
{
    if (key.empty()) {
        images_.push_back({key, std::move(source)});
        return Count();
    }
    const std::uint32_t hash = HashOfKey(key);
    if (FindKey(hash, key) != nullptr) {
        throw RuntimeError(Errors::ImageKeyNotUnique, "ImageList.Add");
    }
    images_.push_back({key, std::move(source)});
    keyIndexes_.Insert({hash, Count()});
    return Count();
}

std::uint32_t ImageList::HashOfKey(const std::string& key)
{
    return static_cast<std::uint32_t>(std::hash<std::string>{}(key));
}

const ImageList::KeySlot* ImageList::FindKey(std::uint32_t hash, const std::string& key) const
{
    return keyIndexes_.Find(
        hash, [&](const KeySlot& slot) { return images_[static_cast<std::size_t>(slot.position - 1)].key == key; });
}

QImage ImageList::Masked(QImage picture) const
{
    if (picture.format() != QImage::Format_ARGB32) {
        picture.convertTo(QImage::Format_ARGB32);
    }
    if (!useMaskColor_) {
        return picture;
    }
    const QRgb mask = ToRgb(maskColor_) & kColourBits;
    // Only pixels that change are written, so that pixels shared with the caller are
    // copied only when the mask is in them.
    const auto changes = [mask](QRgb pixel) { return pixel != 0 && (pixel & kColourBits) == mask; };
    for (int y = 0; y < picture.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        if (std::none_of(line, line + picture.width(), changes)) {
            continue;
        }
        auto* pixels = reinterpret_cast<QRgb*>(picture.scanLine(y)); // copies shared pixels, once
        std::replace_if(pixels, pixels + picture.width(), changes, QRgb{0});
    }
    return picture;
}

QImage ImageList::Scaled(QImage image) const
{
    if (image.width() == width_ && image.height() == height_) {
        return image;
    }
    // Shrinking a side to less than half, smooth scaling reads the picture premultiplied,
    // and would copy it whole into that form first. Pixels that are each opaque or zero
    // read the same premultiplied, so such a picture is read where it lies.
    const bool shrinks = width_ * 2 < image.width() || height_ * 2 < image.height();
    if (shrinks && OpaqueOrZero(image)) {
        const QImage premultiplied(image.constBits(), image.width(), image.height(), image.bytesPerLine(),
                                   QImage::Format_ARGB32_Premultiplied);
        return premultiplied.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .convertToFormat(QImage::Format_ARGB32);
    }
    return image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage ImageList::Fit(const Source& source) const
{
    std::string reason;
    try {
        QImage decoded = source.decode();
        if (decoded.isNull()) {
            reason = "the picture could not be decoded";
        } else {
            // Handed over whole, so that the mask is drawn into the decoded picture's own pixels.
            QImage fitted = WithoutAlphaWhenOpaque(Scaled(Masked(std::move(decoded))));
            if (!fitted.isNull()) {
                return fitted;
            }
            reason = "not enough memory to fit the picture to the list";
        }
    } catch (const std::exception& error) {
        reason = error.what();
    }
    source.gone = true;
    if (source.lost) {
        source.lost(reason);
    }
    return {};
}

QImage ImageList::Fitted(const Source& source) const
{
    if (source.gone) {
        return {};
    }
    const std::uint64_t shownIn = painting_ ? paint_ : 0;
    if (const auto kept = keptOf_.find(&source); kept != keptOf_.end()) {
        kept_.splice(kept_.begin(), kept_, kept->second);
        kept->second->shownIn = std::max(kept->second->shownIn, shownIn);
        return kept->second->image;
    }
    QImage fitted = Fit(source);
    if (fitted.isNull()) {
        return fitted;
    }
    kept_.push_front({&source, fitted, shownIn});
    keptOf_.emplace(&source, kept_.begin());
    keptBytes_ += static_cast<std::size_t>(fitted.sizeInBytes());
    KeepWithinBound();
    return fitted;
}

bool ImageList::Shown(const KeptImage& kept) const
{
    if (kept.shownIn == 0) {
        return false;
    }
    return kept.shownIn == paint_ || (painting_ && kept.shownIn + 1 == paint_);
}

void ImageList::KeepWithinBound() const
{
    // While a paint runs, nothing it or the paint before showed can be given up: once a walk
    // found only such images, the paint's later images need no walk past them again.
    if (painting_ && allShownIn_ == paint_) {
        return;
    }
    // Shown images met at the old end go to the new one.
    std::size_t left = kept_.size();
    while (keptBytes_ > kMostKeptBytes && kept_.size() > 1 && left > 0) {
        --left;
        const auto oldest = std::prev(kept_.end());
        if (Shown(*oldest)) {
            kept_.splice(kept_.begin(), kept_, oldest);
            continue;
        }
        keptBytes_ -= static_cast<std::size_t>(oldest->image.sizeInBytes());
        keptOf_.erase(oldest->source);
        kept_.erase(oldest);
    }
    if (keptBytes_ > kMostKeptBytes) {
        allShownIn_ = paint_;
    }
}

ImageList::Painting::Painting(const ImageList& list) : list_(list)
{
    ++list_.paint_;
    list_.painting_ = true;
}

ImageList::Painting::~Painting()
{
    list_.painting_ = false;
    // What only the paint before showed is shown no more.
    list_.KeepWithinBound();
}

const ImageList::Entry& ImageList::At(int index, const char* member) const
{
    if (index < 1 || index > Count()) {
        throw RuntimeError(Errors::ImageIndexOutOfBounds, std::string("ImageList.") + member);
    }
    return images_[static_cast<std::size_t>(index - 1)];
}

QImage ImageList::Image(int index) const
{
    const Source& source = *At(index, "Image").source;
    return source.decode ? Fitted(source) : source.image;
}

QImage ImageList::Image(const std::string& key) const
{
    const int index = IndexOfKey(key);
    if (index == 0) {
        throw RuntimeError(Errors::ImageKeyNotFound, "ImageList.Image", key);
    }
    return Image(index);
}

const std::string& ImageList::Key(int index) const
{
    return At(index, "Key").key;
}

int ImageList::IndexOfKey(const std::string& key) const
{
    if (key.empty()) {
        return 0;
    }
    const KeySlot* filed = FindKey(HashOfKey(key), key);
    return filed != nullptr ? filed->position : 0;
}

void ImageList::Clear()
{
    keyIndexes_.Reset(0);
    images_.clear();
    keptOf_.clear();
    kept_.clear();
    keptBytes_ = 0;
}
