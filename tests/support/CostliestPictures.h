#pragma once
// Pictures that cost a decoder the most, for the benchmarks and checks of what a picture may
// cost: noise, and the largest picture a writer makes that a use accepts (TestPictures
// writes them in each kind the program reads).
#include "platform/pictures/PictureUse.h"

#include <QImage>

#include <functional>
#include <string>
#include <vector>

class CostliestPictures {
public:
    // Noise costs a decoder the most: nothing in it repeats. Of every colour, or of 256.
    static QImage Noise(int width, int height, bool palette = false);
    // Whether the program decodes the file's bytes for every one of the uses.
    static bool Accepted(const std::string& bytes, const std::vector<PictureUse>& uses);
    // The largest square picture, as the writer makes it at a side up to the most, that every
    // use accepts.
    static std::string LargestAccepted(const std::function<std::string(int side)>& write,
                                       const std::vector<PictureUse>& uses, int mostSide = 4096);
};
