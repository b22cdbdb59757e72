#include "platform/pictures/OpaqueArea.h"

#include <QImage>

#include <cstddef>
#include <vector>

namespace OpaqueArea {

QRect Largest(const QImage& image)
{
    if (!image.hasAlphaChannel()) {
        return image.rect();
    }
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const int width = pixels.width();
    // Row by row, how many opaque pixels each column has ending at the row: the largest
    // rectangle ending at a row is the largest under that histogram, found with a stack of
    // columns of rising height.
    std::vector<int> heights(static_cast<std::size_t>(width), 0);
    std::vector<int> rising;
    rising.reserve(heights.size());
    QRect largest;
    long long largestArea = 0;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            int& height = heights[static_cast<std::size_t>(x)];
            height = qAlpha(line[x]) == 255 ? height + 1 : 0;
        }
        rising.clear();
        for (int x = 0; x <= width; ++x) {
            const int height = x < width ? heights[static_cast<std::size_t>(x)] : 0;
            while (!rising.empty() && heights[static_cast<std::size_t>(rising.back())] >= height) {
                const int tallest = heights[static_cast<std::size_t>(rising.back())];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const long long area = static_cast<long long>(tallest) * (x - left);
                if (area > largestArea) {
                    largestArea = area;
                    largest = QRect(left, y - tallest + 1, x - left, tallest);
                }
            }
            rising.push_back(x);
        }
    }
    return largest;
}

} // namespace OpaqueArea
