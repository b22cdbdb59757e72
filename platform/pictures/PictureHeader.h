#pragma once
// What a picture file declares, read before anything is paid for decoding it: its kind, its
// size and, for a JPEG, its frame and scans. Reading it walks the file's structure to the end
// of the picture's data, so that a file that ends before what it declares is known without
// decoding it: the image reader fills what it never reached from memory it never wrote.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

class PictureHeader {
public:
    enum class Kind { Bitmap, Jpeg, Gif, Icon };

    // The most bytes of a file's start that its kind is known by.
    static constexpr std::size_t kStartLength = 64;
    // The kind whose signature the start of a file (its first kStartLength bytes, or all of a
    // shorter file) bears: a check that costs no decoding. Raises 481 for a metafile and for a
    // start of no picture of the four kinds; a picture that passes may still be damaged further on.
    static Kind KindOfStart(std::span<const std::byte> start, const std::string& name);
    // What the bytes declare; raises 481, naming the picture and why, when they are no whole
    // picture of the four kinds: damaged or cut short, or (PictureKindNotRead) of a variant the
    // decoder refuses.
    static PictureHeader Read(std::span<const std::byte> bytes, const std::string& name);

    // What decoding the picture costs at a reduction (1, 2, 4 or 8: a JPEG is decoded at that
    // part of its size): the memory of the image made and of the decoder's own buffers, and the
    // decoder's work in units of what a pixel of a bitmap costs to read.
    struct Cost {
        std::int64_t bytes = 0;
        std::int64_t work = 0;
    };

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
    // image, which it keeps when the picture comes in more than one scan or its first scan
    // carries fewer colours than its frame; 0 when it keeps none. A reduced decode keeps them
    // at the full size.
    std::int64_t CoefficientBytes() const { return coefficientBytes_; }
    Cost CostAt(int reduction) const;

private:
    class Bytes;
    static PictureHeader ReadBitmap(const Bytes& file);
    static PictureHeader ReadGif(const Bytes& file);
    // A colour of a JPEG's frame.
    struct JpegComponent {
        unsigned id = 0;
        unsigned blocksInUnit = 0; // across times down: the blocks it adds to a unit of a scan
        std::int64_t blocks = 0;   // of the whole image, rounded up to whole units of its sampling
    };
    static PictureHeader ReadJpeg(const Bytes& file);
    void ReadJpegFrame(const Bytes& file, unsigned marker, std::size_t segment, std::size_t length,
                       std::vector<JpegComponent>& components);
    static PictureHeader ReadIcon(const Bytes& file);
    // The bitmap of an icon's entry: its header and pixels without a file header, twice as
    // high as the icon for the mask below it.
    static PictureHeader ReadIconBitmap(const Bytes& entry);
    // A picture decoded at its full size, a pixel for a pixel.
    static PictureHeader Pixels(Kind kind, std::int64_t width, std::int64_t height);

    Kind kind_ = Kind::Bitmap;
    int width_ = 0;
    int height_ = 0;
    int scans_ = 0;
    bool progressive_ = false;
    bool arithmetic_ = false;
    std::int64_t coefficientBytes_ = 0;
    // The blocks of a JPEG's frame, each decoded to pixels once, and the blocks its scans pass
    // over, each read from the coded bytes.
    std::int64_t frameBlocks_ = 0;
    std::int64_t scannedBlocks_ = 0;
    std::int64_t codedBytes_ = 0;
};
