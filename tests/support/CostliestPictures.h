#pragma once
// Pictures that cost a decoder the most, for the benchmarks and checks of what a picture may
// cost: noise, written in each kind the program reads, and the largest of them that a use
// accepts.
#include "platform/pictures/PictureUse.h"

#include <QImage>

#include <functional>
#include <string>
#include <vector>

class CostliestPictures {
public:
    // Noise costs a decoder the most: nothing in it repeats. Of every colour, or of 256.
    static QImage Noise(int width, int height, bool palette = false);
    // The image as a file of the format ("BMP", "JPEG"), a JPEG at its best quality and
    // written in progressive scans when asked.
    static std::string Written(const QImage& image, const char* format, bool progressive = false);
    static std::string Gif(const QImage& image);
    // Whether the program decodes the file's bytes for every one of the uses.
    static bool Accepted(const std::string& bytes, const std::vector<PictureUse>& uses);
    // The largest square picture, as the writer makes it at a side up to the most, that every
    // use accepts.
    static std::string LargestAccepted(const std::function<std::string(int side)>& write,
                                       const std::vector<PictureUse>& uses, int mostSide = 4096);
    // The JPEG with its last scan repeated until it has that many more.
    static std::string WithScansRepeated(const std::string& jpeg, int more);
};
