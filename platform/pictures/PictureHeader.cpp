#include "platform/pictures/PictureHeader.h"

#include "platform/pictures/MetafileSignature.h"
#include "platform/pictures/PictureKindNotRead.h"
#include "platform/pictures/PictureUse.h"
#include "platform/runtime/RuntimeError.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

// The file's bytes, read little- or big-endian at a position; a read past the end raises as
// a file cut short.
class PictureHeader::Bytes {
public:
    Bytes(std::span<const std::byte> bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    std::size_t Size() const { return bytes_.size(); }
    bool Has(std::size_t position, std::size_t length) const
    {
        return position <= bytes_.size() && length <= bytes_.size() - position;
    }
    Bytes Part(std::size_t position, std::size_t length) const
    {
        Require(position, length);
        return Bytes(bytes_.subspan(position, length), name_);
    }
    unsigned U8(std::size_t position) const
    {
        Require(position, 1);
        return std::to_integer<unsigned>(bytes_[position]);
    }
    unsigned U16(std::size_t position) const { return U8(position) | U8(position + 1) << 8; }
    unsigned U16BigEndian(std::size_t position) const { return U8(position) << 8 | U8(position + 1); }
    std::uint32_t U32(std::size_t position) const
    {
        return U16(position) | static_cast<std::uint32_t>(U16(position + 2)) << 16;
    }
    std::uint32_t U32BigEndian(std::size_t position) const
    {
        return static_cast<std::uint32_t>(U16BigEndian(position)) << 16 | U16BigEndian(position + 2);
    }
    bool StartsWith(std::size_t position, const char* text) const
    {
        const std::size_t length = std::strlen(text);
        return Has(position, length) && std::memcmp(bytes_.data() + position, text, length) == 0;
    }
    // Where the next byte of the value lies at or after the position, or Size() when none does.
    std::size_t Find(std::size_t position, unsigned value) const
    {
        const auto* begin = reinterpret_cast<const unsigned char*>(bytes_.data());
        const auto* found = std::find(begin + std::min(position, Size()), begin + Size(), value);
        return static_cast<std::size_t>(found - begin);
    }

    [[noreturn]] void Refuse(const std::string& why) const
    {
        throw RuntimeError(Errors::InvalidPicture, "Picture.Load", why + ": " + name_);
    }
    // A whole picture that the decoder refuses for its kind.
    [[noreturn]] void RefuseKind(const std::string& kind) const
    {
        throw PictureKindNotRead(Errors::InvalidPicture, "Picture.Load",
                                 kind + ", a kind the program does not read: " + name_);
    }
    void Require(std::size_t position, std::size_t length) const
    {
        if (!Has(position, length)) {
            Refuse("the picture ends before its data does");
        }
    }

private:
    std::span<const std::byte> bytes_;
    const std::string& name_;
};

namespace {

// What a bitmap's pixels take in its file: each row padded to 4 bytes.
std::int64_t BitmapDataBytes(std::int64_t width, std::int64_t height, unsigned bitsPerPixel)
{
    return (width * bitsPerPixel + 31) / 32 * 4 * height;
}

// Walks RLE8 or RLE4 pixel data from its start: true when it writes every pixel before its
// end-of-bitmap mark, or its last row. The reader leaves a pixel it is not given unwritten, so
// a move, a row ended early and a bitmap ended early leave pixels of memory never written.
bool RunLengthDataComplete(const auto& file, std::size_t position, std::int64_t width, std::int64_t height,
                           bool fourBits)
{
    std::int64_t row = 0;
    std::int64_t column = 0;
    while (row < height) {
        const unsigned count = file.U8(position);
        const unsigned value = file.U8(position + 1);
        position += 2;
        if (count > 0) {
            column += count; // a run of one value
        } else if (value == 0 || value == 1) {
            // The end of a line, or of the bitmap.
            if (column < width || (value == 1 && row + 1 < height)) {
                return false;
            }
            if (value == 1) {
                return true;
            }
            ++row;
            column = 0;
        } else if (value == 2) {
            return false; // a move right and down
        } else {
            // Pixels as they stand, padded to a whole word.
            const std::size_t bytes = fourBits ? (value + 1) / 2 : value;
            column += value;
            position += (bytes + 1) / 2 * 2;
        }
    }
    return true;
}

constexpr unsigned kRgb = 0;
constexpr unsigned kRunLength8 = 1;
constexpr unsigned kRunLength4 = 2;
constexpr unsigned kBitFields = 3;
constexpr unsigned kAlphaBitFields = 6;

// The size of the header of a bitmap's pixels that the reader knows: the old core header or
// one of the info headers.
bool KnownBitmapHeader(std::uint32_t size)
{
    return size == 12 || size == 40 || size == 52 || size == 56 || size == 64 || size == 108 || size == 124;
}

constexpr int kMostPictureSide = 65535;

// What a JPEG's decoder spends, in units of what a bitmap's pixel costs to read (mostly the
// writing of its 4 bytes into fresh memory): on a block of a scan, on turning a block into
// its 64 pixels, and on four coded bytes of Huffman coding, of a progressive picture's and of
// arithmetic coding, measured against a bitmap.
constexpr std::int64_t kScannedBlockWork = 1;
constexpr std::int64_t kBlockPixelsWork = 2;
constexpr std::int64_t kFourHuffmanBytesWork = 1;
constexpr std::int64_t kFourProgressiveBytesWork = 8;
constexpr std::int64_t kFourArithmeticBytesWork = 24;
constexpr std::int64_t kBytesPerPixel = 4;

} // namespace

PictureHeader::Kind PictureHeader::KindOfStart(std::span<const std::byte> start, const std::string& name)
{
    const Bytes file(start.first(std::min(start.size(), kStartLength)), name);
    // Windows metafiles were pictures on the original platform; they cannot be drawn here,
    // and saying so helps the module's author.
    if (MetafileSignature::Matches(start.first(std::min(start.size(), MetafileSignature::kLength)))) {
        file.Refuse("metafiles are not supported");
    }
    // The signatures by which the image reader knows each kind.
    if (file.StartsWith(0, "BM")) {
        return Kind::Bitmap;
    }
    if (file.StartsWith(0, "GIF87a") || file.StartsWith(0, "GIF89a")) {
        return Kind::Gif;
    }
    if (file.Has(0, 2) && file.U8(0) == 0xFF && file.U8(1) == 0xD8) {
        return Kind::Jpeg;
    }
    if (file.Has(0, 6) && file.U16(0) == 0 && (file.U16(2) == 1 || file.U16(2) == 2) && file.U16(4) > 0) {
        return Kind::Icon;
    }
    file.Refuse("not a bitmap, JPEG, GIF or icon file");
}

PictureHeader PictureHeader::Read(std::span<const std::byte> bytes, const std::string& name)
{
    const Bytes file(bytes, name);
    switch (KindOfStart(bytes, name)) {
    case Kind::Bitmap: return ReadBitmap(file);
    case Kind::Gif: return ReadGif(file);
    case Kind::Jpeg: return ReadJpeg(file);
    case Kind::Icon: break;
    }
    return ReadIcon(file);
}

PictureHeader PictureHeader::Pixels(Kind kind, std::int64_t width, std::int64_t height)
{
    PictureHeader header;
    header.kind_ = kind;
    header.width_ = static_cast<int>(width);
    header.height_ = static_cast<int>(height);
    return header;
}

PictureHeader PictureHeader::ReadBitmap(const Bytes& file)
{
    constexpr std::size_t kFileHeader = 14;
    const std::uint32_t dataOffset = file.U32(10);
    const std::uint32_t headerSize = file.U32(kFileHeader);
    if (!KnownBitmapHeader(headerSize)) {
        file.RefuseKind("a bitmap with a header of " + std::to_string(headerSize) + " bytes");
    }
    const bool core = headerSize == 12;
    // The info headers' sides are signed: a negative height is a bitmap stored top down.
    const auto side = [&file, core](std::size_t coreAt, std::size_t infoAt) {
        return core ? std::int64_t{file.U16(coreAt)} : std::int64_t{static_cast<std::int32_t>(file.U32(infoAt))};
    };
    const std::int64_t width = side(18, 18);
    const std::int64_t height = side(20, 22);
    const unsigned bits = core ? file.U16(24) : file.U16(28);
    const unsigned compression = core ? kRgb : file.U32(30);
    const std::uint32_t coloursUsed = core ? 0 : file.U32(46);
    const std::int64_t rows = height < 0 ? -height : height;
    if (width <= 0 || rows == 0 || width > kMostPictureSide || rows > kMostPictureSide) {
        file.Refuse("a bitmap of no size or too large a size");
    }
    static constexpr std::array kBits = {1U, 4U, 8U, 16U, 24U, 32U};
    if (std::find(kBits.begin(), kBits.end(), bits) == kBits.end()) {
        file.RefuseKind("a bitmap of " + std::to_string(bits) + " bits a pixel");
    }
    // Masks of bit fields follow an info header of 40 bytes; the longer headers hold them.
    std::size_t paletteStart = kFileHeader + headerSize;
    if (headerSize == 40 && (compression == kBitFields || compression == kAlphaBitFields)) {
        paletteStart += compression == kBitFields ? 12 : 16;
    }
    std::size_t paletteEnd = paletteStart;
    if (bits <= 8) {
        const std::uint32_t colours = coloursUsed != 0 ? coloursUsed : 1U << bits;
        if (colours > 256) {
            file.Refuse("a bitmap of more than 256 colours in its palette");
        }
        paletteEnd += colours * (core ? 3 : 4);
    }
    file.Require(0, paletteEnd);
    const std::size_t dataStart = dataOffset != 0 ? dataOffset : paletteEnd;
    const bool runLength = (compression == kRunLength8 && bits == 8) || (compression == kRunLength4 && bits == 4);
    if (runLength) {
        if (!RunLengthDataComplete(file, dataStart, width, rows, compression == kRunLength4)) {
            file.Refuse("a run-length bitmap that leaves pixels unwritten");
        }
    } else if (compression == kRgb || compression == kBitFields || compression == kAlphaBitFields) {
        file.Require(dataStart, static_cast<std::size_t>(BitmapDataBytes(width, rows, bits)));
    } else {
        file.RefuseKind("a bitmap of compression " + std::to_string(compression));
    }
    return Pixels(Kind::Bitmap, width, rows);
}

PictureHeader PictureHeader::ReadGif(const Bytes& file)
{
    constexpr std::size_t kScreenDescriptor = 6;
    constexpr unsigned kColourTable = 0x80;
    const auto colourTableBytes = [](unsigned flags) {
        return (flags & kColourTable) != 0 ? std::size_t{3} << ((flags & 7) + 1) : 0;
    };
    int width = static_cast<int>(file.U16(kScreenDescriptor));
    int height = static_cast<int>(file.U16(kScreenDescriptor + 2));
    std::size_t position = kScreenDescriptor + 7 + colourTableBytes(file.U8(kScreenDescriptor + 4));
    // Sub-blocks, each led by its length, up to the empty one that ends them.
    const auto skipSubBlocks = [&file](std::size_t at) {
        for (unsigned length = file.U8(at); length != 0; length = file.U8(at)) {
            at += 1 + length;
        }
        return at + 1;
    };
    // Extensions come before the first image, whose data ends the part the reader decodes.
    for (unsigned introducer = file.U8(position); introducer == 0x21; introducer = file.U8(position)) {
        position = skipSubBlocks(position + 2);
    }
    if (file.U8(position) != 0x2C) {
        file.Refuse("a GIF file without an image");
    }
    const int left = static_cast<int>(file.U16(position + 1));
    const int top = static_cast<int>(file.U16(position + 3));
    const int frameWidth = static_cast<int>(file.U16(position + 5));
    const int frameHeight = static_cast<int>(file.U16(position + 7));
    position += 10 + colourTableBytes(file.U8(position + 9));
    skipSubBlocks(position + 1); // after the least code size
    // The reader makes an image of the screen's size, or the image's where that is larger.
    width = std::max(width, left + frameWidth);
    height = std::max(height, top + frameHeight);
    if (width == 0 || height == 0) {
        file.Refuse("a GIF picture of no size");
    }
    return Pixels(Kind::Gif, width, height);
}

PictureHeader PictureHeader::ReadJpeg(const Bytes& file)
{
    std::vector<JpegComponent> components;
    PictureHeader header;
    header.kind_ = Kind::Jpeg;
    unsigned firstScanColours = 0;
    std::size_t position = 2;
    while (true) {
        if (file.U8(position) != 0xFF) {
            file.Refuse("a JPEG file damaged between its parts");
        }
        const unsigned marker = file.U8(position + 1);
        if (marker == 0xFF) {
            ++position; // a fill byte
            continue;
        }
        if (marker == 0xD9) {
            break; // the end of the image
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            position += 2; // a marker without a segment
            continue;
        }
        const std::size_t segment = position + 4;
        const std::size_t length = file.U16BigEndian(position + 2);
        if (length < 2) {
            file.Refuse("a JPEG file damaged between its parts");
        }
        file.Require(position + 2, length);
        position += 2 + length;
        const bool frame = (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC);
        if (frame) {
            if (!components.empty()) {
                file.Refuse("a JPEG file with two frames");
            }
            header.ReadJpegFrame(file, marker, segment, length, components);
        } else if (marker == 0xDA) {
            if (components.empty()) {
                file.Refuse("a JPEG scan before its frame");
            }
            const unsigned count = file.U8(segment);
            unsigned unitBlocks = 0;
            for (unsigned c = 0; c < count; ++c) {
                const unsigned id = file.U8(segment + 1 + 2 * c);
                const auto found = std::find_if(components.begin(), components.end(),
                                                [id](const JpegComponent& component) { return component.id == id; });
                if (found == components.end()) {
                    file.Refuse("a JPEG scan of a colour its frame lacks");
                }
                header.scannedBlocks_ += found->blocks;
                unitBlocks += found->blocksInUnit;
            }
            // The decoder takes at most ten blocks in a unit of a scan of several colours.
            if (count > 1 && unitBlocks > 10) {
                file.RefuseKind("a JPEG scan of " + std::to_string(unitBlocks) + " blocks a unit");
            }
            if (header.scans_ == 0) {
                firstScanColours = count;
            }
            if (++header.scans_ > PictureUse::kMostScans) {
                return header; // refused whatever follows: the rest is not read
            }
            // The coded data runs to the next marker: 0xFF not followed by a stuffed 0 or a restart.
            while (true) {
                position = file.Find(position, 0xFF);
                const unsigned next = file.U8(position + 1);
                if (next != 0 && (next < 0xD0 || next > 0xD7)) {
                    break;
                }
                position += 2;
            }
        }
    }
    if (header.scans_ == 0) {
        file.Refuse("a JPEG file without a scan");
    }
    // The decoder keeps the whole image's coefficients when its first scan does not carry
    // every colour: it cannot make a pixel before the scans that follow.
    if (header.progressive_ || header.scans_ > 1 || firstScanColours < components.size()) {
        header.coefficientBytes_ = header.frameBlocks_ * 64 * 2;
    }
    header.codedBytes_ = static_cast<std::int64_t>(file.Size());
    return header;
}

void PictureHeader::ReadJpegFrame(const Bytes& file, unsigned marker, std::size_t segment, std::size_t length,
                                  std::vector<JpegComponent>& components)
{
    // Baseline, extended or progressive, with Huffman or arithmetic coding: the others are
    // lossless or hierarchical.
    static constexpr std::array kDecoded = {0xC0U, 0xC1U, 0xC2U, 0xC9U, 0xCAU};
    if (std::find(kDecoded.begin(), kDecoded.end(), marker) == kDecoded.end()) {
        file.RefuseKind(marker == 0xC3 || marker == 0xCB ? "a lossless JPEG" : "a hierarchical JPEG");
    }
    progressive_ = marker == 0xC2 || marker == 0xCA;
    arithmetic_ = marker >= 0xC9;
    const unsigned precision = file.U8(segment);
    height_ = static_cast<int>(file.U16BigEndian(segment + 1));
    width_ = static_cast<int>(file.U16BigEndian(segment + 3));
    const unsigned count = file.U8(segment + 5);
    if (width_ == 0 || count == 0 || length < 8 + 3 * count) {
        file.Refuse("a JPEG frame of no size or no colours");
    }
    if (precision != 8) {
        file.RefuseKind("a JPEG of " + std::to_string(precision) + " bits a sample");
    }
    if (height_ == 0) {
        file.RefuseKind("a JPEG whose height follows its first scan");
    }
    // Grey, colour, and the four inks of print.
    if (count != 1 && count != 3 && count != 4) {
        file.RefuseKind("a JPEG of " + std::to_string(count) + " colours");
    }
    unsigned widest = 1;
    unsigned tallest = 1;
    for (unsigned c = 0; c < count; ++c) {
        widest = std::max(widest, file.U8(segment + 7 + 3 * c) >> 4);
        tallest = std::max(tallest, file.U8(segment + 7 + 3 * c) & 15);
    }
    for (unsigned c = 0; c < count; ++c) {
        const unsigned sampling = file.U8(segment + 7 + 3 * c);
        const unsigned across = sampling >> 4;
        const unsigned down = sampling & 15;
        // The decoder takes 1 to 4 each way, and widens each colour by a whole factor.
        if (across < 1 || across > 4 || down < 1 || down > 4 || widest % across != 0 || tallest % down != 0) {
            file.RefuseKind("a JPEG sampled " + std::to_string(across) + " by " + std::to_string(down) + " of " +
                            std::to_string(widest) + " by " + std::to_string(tallest));
        }
        const auto blocks = [](std::int64_t side, std::int64_t share, std::int64_t most, std::int64_t unit) {
            const std::int64_t pixels = (side * share + most - 1) / most;
            return ((pixels + 7) / 8 + unit - 1) / unit * unit;
        };
        const std::int64_t componentBlocks =
            blocks(width_, across, widest, across) * blocks(height_, down, tallest, down);
        components.push_back({file.U8(segment + 6 + 3 * c), across * down, componentBlocks});
        frameBlocks_ += componentBlocks;
    }
}

PictureHeader PictureHeader::ReadIcon(const Bytes& file)
{
    constexpr std::size_t kDirectory = 6;
    constexpr std::size_t kEntry = 16;
    const unsigned count = file.U16(4);
    for (unsigned entry = 0; entry < count; ++entry) {
        const std::size_t at = kDirectory + entry * kEntry;
        file.Require(file.U32(at + 12), file.U32(at + 8));
    }
    // The reader decodes the first entry.
    return ReadIconBitmap(file.Part(file.U32(kDirectory + 12), file.U32(kDirectory + 8)));
}

PictureHeader PictureHeader::ReadIconBitmap(const Bytes& entry)
{
    PictureHeader header;
    header.kind_ = Kind::Icon;
    if (entry.StartsWith(0, "\x89PNG\r\n\x1A\n")) {
        // Chunks, each its length, type, data and check, up to the end chunk.
        constexpr std::size_t kSignature = 8;
        header.width_ = static_cast<int>(std::min<std::uint32_t>(entry.U32BigEndian(kSignature + 8), kMostPictureSide));
        header.height_ =
            static_cast<int>(std::min<std::uint32_t>(entry.U32BigEndian(kSignature + 12), kMostPictureSide));
        std::size_t position = kSignature;
        while (!entry.StartsWith(position + 4, "IEND")) {
            const std::size_t length = entry.U32BigEndian(position);
            entry.Require(position, 12 + length);
            position += 12 + length;
        }
    } else {
        if (entry.U32(0) != 40) {
            entry.RefuseKind("an icon with a header of " + std::to_string(entry.U32(0)) + " bytes");
        }
        const std::int64_t width = static_cast<std::int32_t>(entry.U32(4));
        const std::int64_t height = static_cast<std::int32_t>(entry.U32(8)) / 2;
        const unsigned bits = entry.U16(14);
        const std::uint32_t coloursUsed = entry.U32(32);
        if (width <= 0 || height <= 0 || width > kMostPictureSide || height > kMostPictureSide) {
            entry.Refuse("an icon of no size or too large a size");
        }
        if (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) {
            entry.RefuseKind("an icon of " + std::to_string(bits) + " bits a pixel");
        }
        const std::size_t colours = bits <= 8 ? (coloursUsed != 0 ? coloursUsed : 1U << bits) : 0;
        // The palette, the pixels and the mask of one bit a pixel.
        entry.Require(40 + colours * 4, static_cast<std::size_t>(BitmapDataBytes(width, height, bits) +
                                                                 BitmapDataBytes(width, height, 1)));
        header.width_ = static_cast<int>(width);
        header.height_ = static_cast<int>(height);
    }
    if (header.width_ == 0 || header.height_ == 0) {
        entry.Refuse("an icon of no size");
    }
    return header;
}

PictureHeader::Cost PictureHeader::CostAt(int reduction) const
{
    const std::int64_t pixels = std::int64_t{width_} * height_;
    if (kind_ != Kind::Jpeg) {
        return {pixels * kBytesPerPixel, pixels};
    }
    // The decoder makes the image at the reduced size rounded up; the reader scales it down to
    // the size asked for when that is no exact part, holding both images at once.
    std::int64_t imageBytes =
        std::int64_t{(width_ + reduction - 1) / reduction} * ((height_ + reduction - 1) / reduction) * kBytesPerPixel;
    if (width_ % reduction != 0 || height_ % reduction != 0) {
        imageBytes += std::int64_t{width_ / reduction} * (height_ / reduction) * kBytesPerPixel;
    }
    const std::int64_t bytes = imageBytes + coefficientBytes_;
    // The memory is written as a bitmap's is; each scan reads its colours' blocks from the
    // coded bytes; each block of the frame is turned into pixels once, at a cost that shrinks
    // with the pixels it makes.
    const std::int64_t fourBytesWork = arithmetic_    ? kFourArithmeticBytesWork
                                       : progressive_ ? kFourProgressiveBytesWork
                                                      : kFourHuffmanBytesWork;
    const std::int64_t work = bytes / kBytesPerPixel + scannedBlocks_ * kScannedBlockWork +
                              frameBlocks_ * kBlockPixelsWork / (std::int64_t{reduction} * reduction) +
                              codedBytes_ * fourBytesWork / 4;
    return {bytes, work};
}
