#include "platform/ImageList.h"

#include "platform/RuntimeError.h"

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

QRgb ToRgb(std::int32_t color)
{
    return qRgb(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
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

int ImageList::Add(const std::string& key, const QImage& picture)
{
    if (picture.isNull()) {
        throw RuntimeError(Errors::ImageInvalidPicture, "ImageList.Add");
    }
    if (!key.empty() && IndexOfKey(key) != 0) {
        throw RuntimeError(Errors::ImageKeyNotUnique, "ImageList.Add");
    }
    if (width_ <= 0 || height_ <= 0) {
        width_ = picture.width();
        height_ = picture.height();
    }
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    // The mask goes first: scaling blends neighbouring pixels, and a blend of the mask
    // colour would no longer match it and would show as a fringe around the image.
    if (useMaskColor_) {
        const QRgb mask = ToRgb(maskColor_);
        for (int y = 0; y < image.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if ((line[x] & 0x00FFFFFF) == (mask & 0x00FFFFFF)) {
                    line[x] = 0;
                }
            }
        }
    }
    if (image.width() != width_ || image.height() != height_) {
        image = image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    images_.emplace_back(key, std::move(image));
    return Count();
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

const std::string& ImageList::Key(int index) const
{
    return At(index, "Key").first;
}

int ImageList::IndexOfKey(const std::string& key) const
{
    if (key.empty()) {
        return 0;
    }
    for (std::size_t i = 0; i < images_.size(); ++i) {
        if (images_[i].first == key) {
            return static_cast<int>(i + 1);
        }
    }
    return 0;
}

void ImageList::Clear()
{
    images_.clear();
}
