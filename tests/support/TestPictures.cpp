/*
 * Makes test pictures as raw file bytes held in std::string. Bytes fills a plain image for
 * Written, which sends GIF to the program's encoder and any other format through a QImageWriter on
 * an in-memory buffer. Gif builds a two-colour GIF byte by byte, and the JPEG helpers edit
 * existing bytes by finding their markers.
 */
#include "support/TestPictures.h"

#include "platform/pictures/GifEncoder.h"

#include <QBuffer>
#include <QImageWriter>

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <vector>

namespace {

// Low byte first, as GIF stores its sizes; only the low 16 bits count, so 300 gives 0x2C then
// 0x01.
std::string Little16(int value)
{
    return {static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

std::string Big16(int value)
{
    return {static_cast<char>((value >> 8) & 0xFF), static_cast<char>(value & 0xFF)};
}

} // namespace

std::string TestPictures::Bytes(const char* format, int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    return Written(image, format);
}

std::string TestPictures::Written(const QImage& image, const char* format, bool progressive, int quality)
{
    if (std::string_view(format) == "GIF") {
        const std::vector<std::byte> bytes = GifEncoder::Encode(image);
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setQuality(quality);
    writer.setProgressiveScanWrite(progressive);
    // A format with no writer, or a failed write, throws rather than returning empty bytes.
    if (!writer.write(image)) {
        throw std::runtime_error(std::string("cannot write a test picture as ") + format);
    }
    return bytes.toStdString();
}

std::string TestPictures::Gif(int width, int height, int codedPixels)
{
    std::string data;
    unsigned bits = 0;
    int bitCount = 0;
    // Each 3-bit code goes above the bits already held, and whole bytes leave low end first: codes
    // 4, 0, 0 fill bits 0 to 8, so the first byte is 0x04.
    const auto putCode = [&](unsigned code) {
        bits |= code << bitCount;
        bitCount += 3;
        while (bitCount >= 8) {
            data += static_cast<char>(bits & 0xFF);
            bits >>= 8;
            bitCount -= 8;
        }
    };
    constexpr unsigned kClear = 4;
    constexpr unsigned kEnd = 5;
    putCode(kClear);
    // For codedPixels 3 the codes are 4, 0, 0, 4, 0 and then 5: 18 bits, two whole bytes here and
    // a third below.
    for (int pixel = 0; pixel < codedPixels; pixel += 2) {
        if (pixel > 0) {
            putCode(kClear);
        }
        putCode(0);
        if (pixel + 1 < codedPixels) {
            putCode(0);
        }
    }
    putCode(kEnd);
    // With codedPixels 0 only the clear and end codes are written, 6 bits, and this is the only
    // data byte.
    if (bitCount > 0) {
        data += static_cast<char>(bits & 0xFF);
    }
    const std::string size = Little16(width) + Little16(height);
    // A global table of two colours, the image at the screen's origin without a table of its own.
    std::string gif = "GIF89a" + size + std::string("\x80\x00\x00\xC8\x1E\x1E\x14\x5A\xC8", 9);
    gif += "," + Little16(0) + Little16(0) + size + std::string("\x00\x02", 2);
    for (std::size_t start = 0; start < data.size(); start += 255) {
        const std::string block = data.substr(start, 255);
        gif += static_cast<char>(block.size()) + block;
    }
    return gif + std::string("\x00\x3B", 2);
}

std::string TestPictures::JpegWithScansRepeated(const std::string& jpeg, int more)
{
    // Scan data stuffs every 0xFF byte, so these two marker pairs cannot match inside it.
    const std::size_t scan = jpeg.rfind("\xFF\xDA");
    const std::size_t end = jpeg.rfind("\xFF\xD9");
    std::string repeated = jpeg.substr(0, end);
    for (int i = 0; i < more; ++i) {
        repeated += jpeg.substr(scan, end - scan);
    }
    return repeated + jpeg.substr(end);
}

std::string TestPictures::JpegDeclaringSize(std::string jpeg, int width, int height)
{
    for (const char* frame : {"\xFF\xC0", "\xFF\xC2"}) {
        if (const std::size_t at = jpeg.find(frame); at != std::string::npos) {
            // Skips the marker, the segment length and the sample precision, then overwrites the
            // height and the width, which the frame stores in that order.
            jpeg.replace(at + 5, 4, Big16(height) + Big16(width));
        }
    }
    return jpeg;
}
