#include "platform/ImageList.h"

#include "platform/RuntimeError.h"

#include <algorithm>

namespace {

// Sizes come from module definitions, which are outside input: a list image larger than
// this is no token picture and would only exhaust memory.
constexpr int kMaxImageSide = 4096;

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

} // namespace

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

void ImageList::RequireNewKey(const std::string& key) const
{
    if (!key.empty() && IndexOfKey(key) != 0) {
        throw RuntimeError(Errors::ImageKeyNotUnique, "ImageList.Add");
    }
}

int ImageList::Add(const std::string& key, const QImage& picture)
{
    if (picture.isNull()) {
        throw RuntimeError(Errors::ImageInvalidPicture, "ImageList.Add");
    }
    RequireNewKey(key);
    if (width_ <= 0 || height_ <= 0) {
        width_ = picture.width();
        height_ = picture.height();
    }
    // The mask goes first: scaling blends neighbouring pixels, and a blend of the mask
    // colour would no longer match it and would show as a fringe around the image.
    return Append(key, Fitted(Masked(picture)));
}

int ImageList::AddShared(const std::string& key, int index)
{
    return Append(key, At(index, "Add").second);
}

int ImageList::Append(const std::string& key, QImage image)
{
    images_.emplace_back(key, std::move(image));
    // One look-up both refuses a key the list has and enters a new one.
    if (!key.empty() && !keyIndexes_.Add(key, Count(), KeyAt())) {
        images_.pop_back();
        throw RuntimeError(Errors::ImageKeyNotUnique, "ImageList.Add");
    }
    return Count();
}

void ImageList::Prepare(Picture& picture) const
{
    QImage image = picture.Image();
    picture = Picture(); // the image holds the only reference now, and is masked in place
    picture = Picture(Masked(std::move(image)));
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
    // Only pixels that change are written, so that a prepared picture is never copied.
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

QImage ImageList::Fitted(QImage image) const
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

const std::pair<std::string, QImage>& ImageList::At(int index, const char* member) const
{
    if (index < 1 || index > Count()) {
        throw RuntimeError(Errors::ImageIndexOutOfBounds, std::string("ImageList.") + member);
    }
    return images_[static_cast<std::size_t>(index - 1)];
}

const QImage& ImageList::Image(int index) const
{
    return At(index, "Image").second;
}

const QImage& ImageList::Image(const std::string& key) const
{
    const int index = IndexOfKey(key);
    if (index == 0) {
        throw RuntimeError(Errors::ImageKeyNotFound, "ImageList.Image", key);
    }
    return Image(index);
}

std::function<const std::string&(int)> ImageList::KeyAt() const
{
    return [this](int index) -> const std::string& { return Key(index); };
}

const std::string& ImageList::Key(int index) const
{
    return At(index, "Key").first;
}

int ImageList::IndexOfKey(const std::string& key) const
{
    return keyIndexes_.Find(key, KeyAt());
}

void ImageList::Clear()
{
    images_.clear();
    keyIndexes_.Clear();
}
