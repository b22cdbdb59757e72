#pragma once
// What a picture file declares, read before anything is paid for decoding it: its kind, its
// size and, for a JPEG, its frame and scans. Reading it walks the file's structure to the end
// of the picture's data, so that a file that ends before what it declares is known without
// decoding it: the image reader fills what it never reached from memory it never wrote.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class PictureHeader {
public:
    enum class Kind { Bitmap, Jpeg, Gif, Icon };

    // What the bytes declare; raises 481, naming the picture and why, when they are no whole
    // picture of the four kinds: damaged, cut short, or of a variant the reader cannot decode.
    static PictureHeader Read(std::span<const std::byte> bytes, const std::string& name);

    Kind PictureKind() const { return kind_; }
    // The size of the image the reader makes, in pixels.
    int Width() const { return width_; }
    int Height() const { return height_; }
    // The scans of a JPEG, 0 for the other kinds; read no further than one past the most a
    // picture may have.
    int Scans() const { return scans_; }
    // Whether a JPEG is progressive.
    bool Progressive() const { return progressive_; }
    // The memory the JPEG decoder takes beside the image for the coefficients of the whole
    // image, which it keeps when the picture comes in more than one scan; 0 when it keeps none.
    std::int64_t CoefficientBytes() const { return coefficientBytes_; }
    // The decoder's work, in units of what a pixel of a bitmap costs to read: for a JPEG, what
    // its scans cost block by block (at a reduced size, as a token shows it) and byte by byte.
    std::int64_t Work() const { return work_; }

private:
    class Bytes;
    static PictureHeader ReadBitmap(const Bytes& file);
    static PictureHeader ReadGif(const Bytes& file);
    static PictureHeader ReadJpeg(const Bytes& file);
    static PictureHeader ReadIcon(const Bytes& file);
    // The bitmap of an icon's entry: its header and pixels without a file header, twice as
    // high as the icon for the mask below it.
    static PictureHeader ReadIconBitmap(const Bytes& entry);

    Kind kind_ = Kind::Bitmap;
    int width_ = 0;
    int height_ = 0;
    int scans_ = 0;
    bool progressive_ = false;
    std::int64_t coefficientBytes_ = 0;
    std::int64_t work_ = 0;
};
