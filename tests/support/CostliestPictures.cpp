/*
 * Noise fills an image from a generator with a fixed seed, so every run gives the same pixels.
 * Accepted runs the program's decoder once for each use and counts any exception as a refusal.
 * LargestAccepted uses Accepted to search side lengths, calling the writer again for every side it
 * tries.
 */
#include "support/CostliestPictures.h"

#include "platform/pictures/Picture.h"

#include <exception>
#include <random>
#include <span>

QImage CostliestPictures::Noise(int width, int height, bool palette)
{
    // The fixed seed 7 makes every call with the same size give the same image.
    std::mt19937 random(7);
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const auto value = static_cast<QRgb>(random());
            // With a palette, only the low byte counts and red and green are complements, so there
            // are at most 256 colours. Without one, 24 random bits are kept under full alpha.
            line[x] = palette ? qRgb(static_cast<int>(value & 0xFF), static_cast<int>(255 - (value & 0xFF)), 0)
                              : 0xFF000000U | (value & 0xFFFFFFU);
        }
    }
    return image;
}

bool CostliestPictures::Accepted(const std::string& bytes, const std::vector<PictureUse>& uses)
{
    try {
        for (const PictureUse& use : uses) {
            Picture::FromBytes(std::as_bytes(std::span(bytes)), "picture", use);
        }
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

std::string CostliestPictures::LargestAccepted(const std::function<std::string(int side)>& write,
                                               const std::vector<PictureUse>& uses, int mostSide)
{
    // When the largest side passes, it is returned without a search.
    if (Accepted(write(mostSide), uses)) {
        return write(mostSide);
    }
    // The bisection takes side 16 as accepted and mostSide as refused, and stops once they are 16
    // or fewer apart. The result can therefore be up to 16 below the true largest side; with 4096
    // refused, the first side tried is 2056.
    int accepted = 16;
    int refused = mostSide;
    while (refused - accepted > 16) {
        const int side = (accepted + refused) / 2;
        (Accepted(write(side), uses) ? accepted : refused) = side;
    }
    return write(accepted);
}
