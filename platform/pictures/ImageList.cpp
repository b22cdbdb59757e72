/*
 * Holds pictures under 1-based positions and optional unique keys, each entry pointing to a shared
 * Source so that AddShared can list one picture twice. A Source is fitted at once by Add, or holds
 * a decoder and is decoded, masked and scaled on first use, with the result kept in the shared
 * KeptPictures cache under the Source's address; a Source removes itself from that cache when
 * destroyed. Size, largest first side, mask colour and mask use can change only while the list is
 * empty, because every stored picture was fitted with them. Keys are looked up through a hash
 * table of positions.
 */
#include "platform/pictures/ImageList.h"

#include "platform/pictures/OpaqueArea.h"
#include "platform/runtime/RuntimeError.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <new>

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

} // namespace

// With the bound at its maximum, a first picture of up to 4096 pixels a side sets the list's size
// as it is.
ImageList::ImageList(int index, std::shared_ptr<KeptPictures> kept)
    : index_(index), largestFirstSide_(kMaxImageSide), kept_(std::move(kept))
{
}

ImageList::Source::Source(Fitted image, Decoder decoder, LossReport report, std::shared_ptr<KeptPictures> keeper)
    : fitted(std::move(image)), decode(std::move(decoder)), lost(std::move(report)), kept(std::move(keeper))
{
}

ImageList::Source::~Source()
{
    // The cache knows the Source only by address; forgetting it here keeps a later object at the
    // same address from matching this one's kept picture.
    if (kept) {
        kept->Forget(this);
    }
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
    // A size of 0 means none yet: a first picture of 5000 by 300 with the default bound gives 4096
    // by 300, and every later picture is scaled to that.
    if (width_ <= 0 || height_ <= 0) {
        width_ = std::min(picture.width(), largestFirstSide_);
        height_ = std::min(picture.height(), largestFirstSide_);
    }
    return Append(key, std::make_shared<const Source>(Fitting(picture), nullptr, nullptr, nullptr));
}

int ImageList::AddDeferred(const std::string& key, Decoder decode, LossReport lost)
{
    // A deferred picture is not decoded here, so there is nothing to take the size from.
    if (width_ <= 0 || height_ <= 0) {
        throw RuntimeError(Errors::ImageInvalidPicture, "ImageList.Add", "no image size");
    }
    return Append(key, std::make_shared<const Source>(Fitted{}, std::move(decode), std::move(lost), kept_));
}

int ImageList::AddShared(const std::string& key, int index)
{
    // The new entry shares the Source, so a deferred picture is decoded and kept once for both
    // positions.
    return Append(key, At(index, "Add").source);
}

int ImageList::Append(const std::string& key, std::shared_ptr<const Source> source)
{
    // Keyless entries are not filed in the hash table, so any number of them may exist and
    // IndexOfKey never finds them.
    if (key.empty()) {
        images_.push_back({key, std::move(source)});
        return Count();
    }
    const std::uint32_t hash = HashOfKey(key);
    // A duplicate raises before anything is appended; positions filed are 1-based, taken as
    // Count() after the push.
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
    const bool alpha = picture.hasAlphaChannel();
    // Without a mask only the format changes: pictures with alpha become premultiplied, others
    // opaque RGB32.
    if (!useMaskColor_) {
        picture.convertTo(alpha ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        return picture;
    }
    picture.convertTo(QImage::Format_ARGB32);
    bool masked = false;
    // Only the colour bits are compared, so a pixel of the mask colour matches at any alpha.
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
        masked = true;
    }
    // With alpha, the cleared pixels join the existing ones in the conversion; without it every
    // pixel is either FF-alpha or 0, both unchanged by premultiplying, so the format is only
    // relabelled.
    if (alpha) {
        picture.convertTo(QImage::Format_ARGB32_Premultiplied);
    } else {
        // Opaque pixels and clear ones read the same premultiplied.
        picture.reinterpretAsFormat(masked ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    }
    return picture;
}

QImage ImageList::Scaled(const QImage& image) const
{
    if (image.width() == width_ && image.height() == height_) {
        return image;
    }
    // The aspect ratio is not kept: a 32 by 16 picture in a 16 by 16 list is squeezed to half its
    // width.
    return image.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

ImageList::Fitted ImageList::Fitting(QImage picture) const
{
    // The mask goes first: scaling blends neighbouring pixels, and a blend of the mask
    // colour would no longer match it and would show as a fringe around the image.
    Fitted fitted{Scaled(Masked(std::move(picture))), {}};
    // A null image here is read by Fit as a shortage of memory.
    if (fitted.image.isNull()) {
        return fitted;
    }
    fitted.cover = OpaqueArea::Of(fitted.image);
    // Without a pixel that lets anything through, the image is kept without alpha: a viewer
    // copies it rather than blends it.
    if (fitted.cover.largest == fitted.image.rect() && fitted.image.hasAlphaChannel()) {
        // Relabelling copies nothing, and RGB32 ignores the alpha byte.
        fitted.image.reinterpretAsFormat(QImage::Format_RGB32);
    }
    return fitted;
}

ImageList::Fitted ImageList::Fit(const Source& source) const
{
    std::string reason;
    // A picture short of memory is tried once more after every kept picture that no paint
    // is drawing has been given up: it is lost only when the machine has no memory for it.
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool shortOfMemory = false;
        try {
            QImage decoded = source.decode();
            if (decoded.isNull()) {
                reason = "the picture could not be decoded";
                break;
            }
            // Handed over whole, so that the mask is drawn into the decoded picture's own pixels.
            Fitted fitted = Fitting(std::move(decoded));
            if (!fitted.image.isNull()) {
                return fitted;
            }
            reason = "not enough memory to fit the picture to the list";
            shortOfMemory = true;
        } catch (const std::bad_alloc&) {
            reason = "not enough memory to decode the picture";
            shortOfMemory = true;
        } catch (const RuntimeError& error) {
            reason = error.what();
            // A RuntimeError counts as a memory shortage only when it carries OutOfMemory; any
            // other error ends the tries at once.
            shortOfMemory = error.Number() == Errors::OutOfMemory.Number;
        } catch (const std::exception& error) {
            reason = error.what();
        }
        if (!shortOfMemory) {
            break;
        }
        kept_->ForgetAll();
    }
    // gone lets every later Of return an empty picture without decoding again, so a source's loss
    // is reported only once.
    source.gone = true;
    if (source.lost) {
        source.lost(reason);
    }
    return {};
}

// Checks run from cheapest to dearest: an eager picture, a lost one, the cache, then a full
// decode.
ImageList::Fitted ImageList::Of(const Source& source) const
{
    if (!source.decode) {
        return source.fitted;
    }
    if (source.gone) {
        return {};
    }
    if (QImage kept = kept_->Find(&source); !kept.isNull()) {
        return {std::move(kept), *source.cover};
    }
    Fitted fitted = Fit(source);
    if (!fitted.image.isNull()) {
        // The cover is stored on the Source before keeping, so a later cache hit can return it
        // without measuring the image again.
        source.cover = fitted.cover;
        kept_->Keep(&source, fitted.image);
    }
    return fitted;
}

ImageList::Painting::Painting(const ImageList& list) : painting_(*list.kept_)
{
}

const ImageList::Entry& ImageList::At(int index, const char* member) const
{
    // Valid positions run from 1 to Count().
    if (index < 1 || index > Count()) {
        throw RuntimeError(Errors::ImageIndexOutOfBounds, std::string("ImageList.") + member);
    }
    return images_[static_cast<std::size_t>(index - 1)];
}

QImage ImageList::Image(int index) const
{
    return Of(*At(index, "Image").source).image;
}

ImageList::Fitted ImageList::FittedImage(int index) const
{
    return Of(*At(index, "Image").source);
}

std::optional<OpaqueArea::Cover> ImageList::KnownCover(int index) const
{
    const Source& source = *At(index, "Image").source;
    // For a deferred picture this is empty until its first fit; nothing is decoded to learn it.
    if (source.decode) {
        return source.cover;
    }
    return source.fitted.image.isNull() ? std::nullopt : std::optional<OpaqueArea::Cover>(source.fitted.cover);
}

bool ImageList::WouldKeep(int index) const
{
    const Source& source = *At(index, "Image").source;
    // True only for a deferred picture not yet lost, while the cache has room for one list-sized
    // image.
    return source.decode && !source.gone && kept_->HasRoomFor(width_, height_);
}

void ImageList::MarkAskedFor(int index) const
{
    const Source& source = *At(index, "Image").source;
    if (source.decode) {
        // The lookup's result is dropped; only the cache's own handling of a lookup matters here.
        kept_->Find(&source);
    }
}

QImage ImageList::Image(const std::string& key) const
{
    const int index = IndexOfKey(key);
    // 0 is also what an empty key gives, so a keyless entry cannot be fetched by key.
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
    // Dropping the entries releases their Sources; a deferred one no longer held elsewhere leaves
    // the cache through its destructor, and the settings can be changed again.
    keyIndexes_.Reset(0);
    images_.clear();
}
