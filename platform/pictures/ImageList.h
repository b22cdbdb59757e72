#pragma once
// An image list as the modules use it: a fixed image size and mask colour chosen before
// the first image is added, images added under a text key (empty keys may repeat),
// found by 1-based index or by key. A list that is an element of the hidden form's control
// array knows its element index.
//
// A module may name tens of thousands of pictures of which a screen shows a few dozen, so
// a picture can be added as a way to decode it: the list masks and fits it when its image
// is first asked for, and keeps it fitted within what every list together keeps
// (KeptPictures); beyond that a picture is fitted each time it is asked for. A view asks
// for each picture it draws once a paint, and what the paint asked for is kept before what
// it asks for later. A picture that then cannot be decoded or fitted (damaged past its
// start, or too large for the memory there is once nothing is kept) is reported once, by
// the report it was added with, and its images stay empty from then on.
#include "platform/containers/OpenTable.h"
#include "platform/pictures/KeptPictures.h"
#include "platform/pictures/OpaqueArea.h"
#include "platform/pictures/Picture.h"

#include <QImage>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class ImageList {
public:
    // Decodes a picture, or raises; an empty image counts as a failure too.
    using Decoder = std::function<QImage()>;
    // Told why a deferred picture is lost; called while a window paints, so it must not raise.
    using LossReport = std::function<void(const std::string& reason)>;

    // What the list keeps of its deferred pictures counts in the total of the kept pictures.
    explicit ImageList(int index = 0, std::shared_ptr<KeptPictures> kept = KeptPictures::Program());

    // The element index in the control array (0 for the design-time element).
    int Index() const { return index_; }

    int ImageWidth() const { return width_; }
    int ImageHeight() const { return height_; }
    // Sizes and the mask can be set only while the list is empty; a side outside 0..4096
    // pixels raises error 380.
    void SetImageWidth(int width);
    void SetImageHeight(int height);
    // The largest side that the first picture gives a list of no size; the list's own limit
    // unless set lower. Settable only while the list is empty.
    int LargestFirstSide() const { return largestFirstSide_; }
    void SetLargestFirstSide(int side);
    // Colours in the program's order: red in the low byte.
    std::int32_t MaskColor() const { return maskColor_; }
    void SetMaskColor(std::int32_t color);
    bool UseMaskColor() const { return useMaskColor_; }
    void SetUseMaskColor(bool use);

    // Adds a copy of the picture scaled to the list's size (the first picture fixes the
    // size when none was set, each side within LargestFirstSide); pixels of the mask colour become transparent when the
    // mask is in use. Returns the new image's 1-based index.
    int Add(const std::string& key, const QImage& picture);
    int Add(const std::string& key, const Picture& picture) { return Add(key, picture.Image()); }
    // Adds a picture that is decoded, masked and scaled only when its image is asked for.
    // The list's size must be set. Returns the new image's 1-based index.
    int AddDeferred(const std::string& key, Decoder decode, LossReport lost = nullptr);
    // Adds the image at a 1-based index once more under the key and returns the new
    // image's index: however many keys name one picture, it is masked and scaled once.
    // Raises as Add does, and when the index is out of range.
    int AddShared(const std::string& key, int index);
    int Count() const { return static_cast<int>(images_.size()); }
    // The image at a 1-based index, in 32 bits, premultiplied unless every pixel is opaque;
    // raises when out of range. A deferred picture that cannot be decoded or fitted gives an
    // empty image.
    QImage Image(int index) const;
    // The first image under a non-empty key; raises 35601 when there is none.
    QImage Image(const std::string& key) const;
    // The 1-based index of the first image under a non-empty key, 0 when none.
    int IndexOfKey(const std::string& key) const;
    const std::string& Key(int index) const;
    void Clear();

    // An image as a viewer draws it.
    struct Fitted {
        // As Image gives it.
        QImage image;
        // Where the image hides what lies beneath it, and where it draws at all.
        OpaqueArea::Cover cover;
    };
    // The image at a 1-based index with what a viewer needs to draw it; raises when out of range.
    Fitted FittedImage(int index) const;
    // What the image at the index covers, when known without decoding it: once it has been
    // fitted.
    std::optional<OpaqueArea::Cover> KnownCover(int index) const;
    // Whether the image at the index, fitted now, would be kept.
    bool WouldKeep(int index) const;
    // The image at the index, when it is kept, counts as asked for now; one not kept is not decoded.
    void MarkAskedFor(int index) const;

    // A paint of images of the list, from its start to its end: what it asks for stays kept
    // while it runs. A viewer holds one around each paint.
    class Painting {
    public:
        explicit Painting(const ImageList& list);

    private:
        KeptPictures::Painting painting_;
    };

private:
    // A picture of the list, which the images of every key that names it share. A deferred
    // one's fitted image is kept for it by the kept pictures, as long as it lives.
    struct Source {
        Source(Fitted image, Decoder decoder, LossReport report, std::shared_ptr<KeptPictures> keeper);
        ~Source();
        Source(const Source&) = delete;
        Source& operator=(const Source&) = delete;

        Fitted fitted; // the fitted image, or empty for a deferred picture
        Decoder decode;
        LossReport lost;
        std::shared_ptr<KeptPictures> kept;
        // Set once the deferred picture has failed: it is neither decoded nor reported again.
        mutable bool gone = false;
        // What a fitted deferred picture covers, known once it has been fitted.
        mutable std::optional<OpaqueArea::Cover> cover;
    };
    struct Entry {
        std::string key;
        std::shared_ptr<const Source> source;
    };

    void RequireEmpty(const char* member) const;
    int Append(const std::string& key, std::shared_ptr<const Source> source);
    const Entry& At(int index, const char* member) const;
    // The image under a non-empty key, filed by the key's hash; position 0 marks an empty slot.
    struct KeySlot {
        std::uint32_t hash = 0;
        int position = 0;
        bool Empty() const { return position == 0; }
    };
    static std::uint32_t HashOfKey(const std::string& key);
    // The slot of the first image under the key, or nullptr.
    const KeySlot* FindKey(std::uint32_t hash, const std::string& key) const;
    // The fitted image of a source, a deferred picture decoded when it is not kept.
    Fitted Of(const Source& source) const;
    // Decodes, masks and scales a deferred picture; an empty image, the source marked gone
    // and its loss reported, when that fails.
    Fitted Fit(const Source& source) const;
    // Masks, scales and measures a picture.
    Fitted Fitting(QImage picture) const;
    // The picture in 32 bits, premultiplied with the mask colour clear unless every pixel is
    // opaque; works on the picture's own pixels when the caller hands over the only
    // reference to them.
    QImage Masked(QImage picture) const;
    QImage Scaled(const QImage& image) const;

    int index_ = 0;
    int width_ = 0;
    int height_ = 0;
    int largestFirstSide_;
    std::int32_t maskColor_ = 0xC0C0C0;
    bool useMaskColor_ = false;
    std::vector<Entry> images_;
    // The index of the image under each non-empty key.
    OpenTable<KeySlot> keyIndexes_;
    std::shared_ptr<KeptPictures> kept_;
};
