#include "platform/pictures/OpaqueArea.h"

#include <QImage>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// The most block columns the rectangles are sought over.
constexpr int kMostColumns = 256;

} // namespace

namespace OpaqueArea {

QRect Largest(const QImage& image)
{
    if (!image.hasAlphaChannel()) {
        return image.rect();
    }
    // The alpha of each pixel is its top byte in both forms of 32 bits with alpha.
    const QImage pixels =
        image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied
            ? image
            : image.convertToFormat(QImage::Format_ARGB32);
    const int width = pixels.width();
    const int height = pixels.height();
    const int block = std::max((std::max(width, height) + kMostColumns - 1) / kMostColumns, 1);
    const int columns = (width + block - 1) / block;
    // Block row by block row, how many opaque blocks each column has ending at the row: the
    // largest rectangle ending at a row is the largest under that histogram, found with a
    // stack of columns of rising height.
    std::vector<int> heights(static_cast<std::size_t>(columns), 0);
    std::vector<QRgb> alphas(static_cast<std::size_t>(columns));
    std::vector<int> rising;
    rising.reserve(heights.size());
    QRect largest;
    long long largestArea = 0;
    for (int top = 0, row = 0; top < height; top += block, ++row) {
        // The alpha bits of all pixels of each block, anded: opaque when all are set.
        std::fill(alphas.begin(), alphas.end(), ~QRgb{0});
        for (int y = top; y < std::min(top + block, height); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int column = 0; column < columns; ++column) {
                QRgb all = alphas[static_cast<std::size_t>(column)];
                for (int x = column * block; x < std::min(column * block + block, width); ++x) {
                    all &= line[x];
                }
                alphas[static_cast<std::size_t>(column)] = all;
            }
        }
        for (int column = 0; column < columns; ++column) {
            int& count = heights[static_cast<std::size_t>(column)];
            count = qAlpha(alphas[static_cast<std::size_t>(column)]) == 255 ? count + 1 : 0;
        }
        rising.clear();
        for (int x = 0; x <= columns; ++x) {
            const int count = x < columns ? heights[static_cast<std::size_t>(x)] : 0;
            while (!rising.empty() && heights[static_cast<std::size_t>(rising.back())] >= count) {
                const int tallest = heights[static_cast<std::size_t>(rising.back())];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const long long area = static_cast<long long>(tallest) * (x - left);
                if (area > largestArea) {
                    largestArea = area;
                    largest = QRect(left, row - tallest + 1, x - left, tallest);
                }
            }
            rising.push_back(x);
        }
    }
    // In pixels: a last block of a row or column may be cut short by the picture's edge.
    const QRect inPixels(largest.left() * block, largest.top() * block, largest.width() * block,
                         largest.height() * block);
    return inPixels.intersected(pixels.rect());
}

} // namespace OpaqueArea
