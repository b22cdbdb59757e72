/*
 * Turns a Qt image into GIF89a bytes through giflib, writing into a vector in memory. A first pass
 * builds a palette of exact colours in order of first appearance and an index for each pixel,
 * failing on a 257th colour; the table is then padded, and the screen and image descriptors and
 * every row are written in order. Each giflib object is held by a unique_ptr with its own deleter,
 * so an exception thrown by Fail still frees the colour map and closes the open file.
 */
#include "platform/pictures/GifEncoder.h"

#include "platform/runtime/RuntimeError.h"

#include <gif_lib.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr int kMaxColors = 256;

[[noreturn]] void Fail(const std::string& description)
{
    throw RuntimeError(Errors::InvalidPicture, "GifEncoder.Encode", description);
}

[[noreturn]] void FailWith(int error)
{
    const char* text = GifErrorString(error);
    Fail(std::string("GIF encoder: ") + (text != nullptr ? text : "unknown error"));
}

// giflib's output callback: UserData is the vector given to EGifOpen, and returning the full
// length tells giflib every byte was taken.
int WriteToBuffer(GifFileType* gif, const GifByteType* data, int length)
{
    auto& bytes = *static_cast<std::vector<std::byte>*>(gif->UserData);
    const auto* first = reinterpret_cast<const std::byte*>(data);
    bytes.insert(bytes.end(), first, first + length);
    return length;
}

struct GifCloser {
    void operator()(GifFileType* gif) const
    {
        // Runs only when an exception is already leaving Encode, so the close result is not looked
        // at.
        int error = 0;
        EGifCloseFile(gif, &error);
    }
};

struct ColorMapFreer {
    void operator()(ColorMapObject* map) const { GifFreeMapObject(map); }
};

} // namespace

std::vector<std::byte> GifEncoder::Encode(const QImage& picture)
{
    // RGB32 makes each row an array of 32-bit pixels to read directly; the alpha byte is forced to
    // FF below so that pixels differing only there share one index.
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    if (image.isNull() || image.width() > 0xFFFF || image.height() > 0xFFFF) {
        Fail("GIF encoder: no picture, or a side beyond 65535 pixels");
    }

    // Exact colours in order of first appearance, and each pixel's index among them.
    std::map<QRgb, int> indexes;
    std::vector<GifColorType> colors;
    std::vector<GifPixelType> pixels(static_cast<std::size_t>(image.width()) *
                                     static_cast<std::size_t>(image.height()));
    std::size_t next = 0;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb rgb = line[x] | 0xFF000000U;
            auto found = indexes.find(rgb);
            if (found == indexes.end()) {
                // Checked before adding, so the 256th new colour still fits and the 257th raises.
                if (static_cast<int>(colors.size()) == kMaxColors) {
                    Fail("GIF encoder: the picture has more than 256 colours");
                }
                found = indexes.emplace(rgb, static_cast<int>(colors.size())).first;
                colors.push_back({static_cast<GifByteType>(qRed(rgb)), static_cast<GifByteType>(qGreen(rgb)),
                                  static_cast<GifByteType>(qBlue(rgb))});
            }
            pixels[next++] = static_cast<GifPixelType>(found->second);
        }
    }
    // The colour table holds a power of two entries, at least two.
    int tableSize = 2;
    // Five colours give 2, 4, 8: a table of 8 with three black padding entries; a one-colour
    // picture still gets 2.
    while (tableSize < static_cast<int>(colors.size())) {
        tableSize *= 2;
    }
    colors.resize(static_cast<std::size_t>(tableSize), GifColorType{0, 0, 0});
    const std::unique_ptr<ColorMapObject, ColorMapFreer> colorMap(GifMakeMapObject(tableSize, colors.data()));
    if (!colorMap) {
        Fail("GIF encoder: out of memory");
    }

    std::vector<std::byte> bytes;
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(EGifOpen(&bytes, WriteToBuffer, &error));
    if (!gif) {
        FailWith(error);
    }
    // true asks giflib for the GIF89a header.
    EGifSetGifVersion(gif.get(), true);
    // Colour resolution 8, background index 0, then one image covering the whole screen, not
    // interlaced and without a local colour table.
    if (EGifPutScreenDesc(gif.get(), image.width(), image.height(), 8, 0, colorMap.get()) == GIF_ERROR ||
        EGifPutImageDesc(gif.get(), 0, 0, image.width(), image.height(), false, nullptr) == GIF_ERROR) {
        FailWith(gif->Error);
    }
    for (int y = 0; y < image.height(); ++y) {
        // Each call sends one row: the slice of width indexes that starts at y times width.
        if (EGifPutLine(gif.get(),
                        pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width()),
                        image.width()) == GIF_ERROR) {
            FailWith(gif->Error);
        }
    }
    // Closing writes the trailer; the closer must not run a second time.
    if (EGifCloseFile(gif.release(), &error) == GIF_ERROR) {
        FailWith(error);
    }
    return bytes;
}
