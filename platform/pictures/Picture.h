#pragma once
// A picture loaded from a file, as the modules use the toolkit's picture objects: the
// image itself and its size in screen pixels and in HIMETRIC units (0.01 mm at 96 dpi).
#include "platform/pictures/PictureHeader.h"
#include "platform/pictures/PictureUse.h"

#include <QImage>

#include <cstddef>
#include <memory>
#include <span>
#include <string>

class Picture {
public:
    // An empty picture: no image, no size.
    Picture() = default;
    explicit Picture(QImage image);

    // Loads a BMP, JPEG, GIF or icon file, recognised by its content whatever its name
    // (extracted module members all end in ".tmp"), for the use. A missing file raises 53; a
    // file that is none of these kinds, metafiles included, one that ends before its data
    // does, and one whose decoding would cost more than the use allows (PictureTooCostly)
    // raise 481.
    static std::shared_ptr<Picture> Load(const std::string& path, const PictureUse& use = PictureUse::Whole());
    // The same for a file's bytes in memory; the name says in errors what they are.
    static std::shared_ptr<Picture> FromBytes(std::span<const std::byte> bytes, const std::string& name,
                                              const PictureUse& use = PictureUse::Whole());
    // Raises as FromBytes does when the start of a file (its first kStartLength bytes, or
    // all of a shorter one) is no start of a picture of the four kinds: a check that costs
    // no decoding. A picture that passes may still be damaged further on.
    static constexpr std::size_t kStartLength = PictureHeader::kStartLength;
    static void RequirePictureStart(std::span<const std::byte> start, const std::string& name);
    // The program's own bitmap resource of that number; raises 326 when there is none.
    static std::shared_ptr<Picture> FromResource(int number);

    const QImage& Image() const { return image_; }
    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    int HimetricWidth() const { return PixelsToHimetric(Width()); }
    int HimetricHeight() const { return PixelsToHimetric(Height()); }

    // round(pixels x 2540 / 96), halves up as the toolkit computes it.
    static int PixelsToHimetric(int pixels);
    // The reverse, through twips (0.567 to the HIMETRIC unit, 15 to the pixel): the nearest
    // whole number of pixels, a half to the even one.
    static int HimetricToPixels(int himetric);

private:
    // What the file declares, raising when the use cannot pay for decoding it.
    static PictureHeader Declared(std::span<const std::byte> bytes, const std::string& name, const PictureUse& use);

    QImage image_;
};
