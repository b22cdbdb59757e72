#pragma once
// Pictures in the file formats the program reads, made in memory for the tests and benches:
// whole pictures of any of the four kinds, a GIF coded by hand that may declare more than it
// codes, and JPEGs edited to declare or hold more than they were written with.
#include <QImage>

#include <string>

class TestPictures {
public:
    // A width x height picture of one colour, in the given format ("BMP", "JPEG", "GIF",
    // "ICO", "PNG"), as the bytes of a file.
    static std::string Bytes(const char* format, int width, int height, QRgb colour = qRgb(200, 30, 30));
    // The image as the bytes of a file of the format: a GIF through the program's own encoder
    // (at most 256 colours), the others through the image writer at the quality given (-1 for
    // the writer's own), a JPEG progressive when asked.
    static std::string Written(const QImage& image, const char* format, bool progressive = false, int quality = -1);
    // A GIF of two colours coded by hand: its screen and its image declare width x height
    // pixels, of which the first codedPixels are coded (LZW of least code size 2, a clear
    // code before every two pixels keeping the codes 3 bits), then the end code, the empty
    // block and the terminator. Declaring more than it codes makes a large picture of a few bytes.
    static std::string Gif(int width, int height, int codedPixels);
    // The JPEG with its last scan repeated until it has that many more.
    static std::string JpegWithScansRepeated(const std::string& jpeg, int more);
    // The JPEG with its frame declaring another size: the coded data stays that of the small one.
    static std::string JpegDeclaringSize(std::string jpeg, int width, int height);
};
