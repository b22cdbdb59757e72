#pragma once
// Small pictures in the file formats the program reads, made in memory for the tests.
#include <QImage>

#include <string>

class TestPictures {
public:
    // A width x height picture of one colour, in the given format ("BMP", "JPEG", "GIF",
    // "ICO", "PNG"), as the bytes of a file.
    static std::string Bytes(const char* format, int width, int height, QRgb colour = qRgb(200, 30, 30));
};
