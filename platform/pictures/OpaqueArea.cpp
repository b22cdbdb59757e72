#include "platform/pictures/OpaqueArea.h"

#include <QImage>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace {

// The most block columns the rectangles are sought over.
constexpr int kMostColumns = 256;

// The picture in square blocks of a side, row by row: which are opaque throughout, which
// have a pixel that is not clear, and the blocks around all of those.
struct Blocks {
    int side = 1;
    int columns = 0;
    int rows = 0;
    std::vector<bool> opaque;
    std::vector<bool> drawn;
    QRect drawnAround;

    std::size_t At(int column, int row) const
    {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) + static_cast<std::size_t>(column);
    }
    bool Opaque(int column, int row) const { return opaque[At(column, row)]; }
    // Whether every block that draws lies in one of the rectangles.
    bool DrawnOnlyIn(const QRect& first, const QRect& second) const
    {
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const QPoint block(column, row);
                if (drawn[At(column, row)] && !first.contains(block) && !second.contains(block)) {
                    return false;
                }
            }
        }
        return true;
    }
};

Blocks BlocksOf(const QImage& pixels)
{
    const int width = pixels.width();
    const int height = pixels.height();
    Blocks blocks;
    blocks.side = std::max((std::max(width, height) + kMostColumns - 1) / kMostColumns, 1);
    blocks.columns = (width + blocks.side - 1) / blocks.side;
    blocks.rows = (height + blocks.side - 1) / blocks.side;
    blocks.opaque.reserve(static_cast<std::size_t>(blocks.columns) * static_cast<std::size_t>(blocks.rows));
    blocks.drawn.reserve(blocks.opaque.capacity());
    // The alpha bits of all pixels of each block, anded and ored: opaque when all are set,
    // drawn when any is.
    std::vector<QRgb> all(static_cast<std::size_t>(blocks.columns));
    std::vector<QRgb> any(static_cast<std::size_t>(blocks.columns));
    for (int row = 0; row < blocks.rows; ++row) {
        std::fill(all.begin(), all.end(), ~QRgb{0});
        std::fill(any.begin(), any.end(), QRgb{0});
        const int top = row * blocks.side;
        for (int y = top; y < std::min(top + blocks.side, height); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            for (int column = 0; column < blocks.columns; ++column) {
                QRgb& anded = all[static_cast<std::size_t>(column)];
                QRgb& ored = any[static_cast<std::size_t>(column)];
                for (int x = column * blocks.side; x < std::min(column * blocks.side + blocks.side, width); ++x) {
                    anded &= line[x];
                    ored |= line[x];
                }
            }
        }
        for (int column = 0; column < blocks.columns; ++column) {
            blocks.opaque.push_back(qAlpha(all[static_cast<std::size_t>(column)]) == 255);
            blocks.drawn.push_back(qAlpha(any[static_cast<std::size_t>(column)]) != 0);
            if (blocks.drawn.back()) {
                blocks.drawnAround |= QRect(column, row, 1, 1);
            }
        }
    }
    return blocks;
}

// The opaque rectangle of blocks that the worth gives the most for, more than nothing; empty
// when there is none. Row by row, how many opaque blocks each column has ending at the row:
// the rectangles ending at a row that no opaque block widens are those under that histogram,
// found with a stack of columns of rising height, and every rectangle that cannot grow is one
// of them.
template <class Worth>
QRect Best(const Blocks& blocks, const Worth& worth)
{
    std::vector<int> heights(static_cast<std::size_t>(blocks.columns), 0);
    std::vector<int> rising;
    rising.reserve(heights.size());
    QRect best;
    long long bestWorth = 0;
    for (int row = 0; row < blocks.rows; ++row) {
        for (int column = 0; column < blocks.columns; ++column) {
            int& count = heights[static_cast<std::size_t>(column)];
            count = blocks.Opaque(column, row) ? count + 1 : 0;
        }
        rising.clear();
        for (int x = 0; x <= blocks.columns; ++x) {
            const int count = x < blocks.columns ? heights[static_cast<std::size_t>(x)] : 0;
            while (!rising.empty() && heights[static_cast<std::size_t>(rising.back())] >= count) {
                const int tallest = heights[static_cast<std::size_t>(rising.back())];
                rising.pop_back();
                const int left = rising.empty() ? 0 : rising.back() + 1;
                const QRect candidate(left, row - tallest + 1, x - left, tallest);
                if (const long long value = worth(candidate); value > bestWorth) {
                    bestWorth = value;
                    best = candidate;
                }
            }
            rising.push_back(x);
        }
    }
    return best;
}

long long Area(const QRect& rect)
{
    return rect.isEmpty() ? 0 : static_cast<long long>(rect.width()) * rect.height();
}

// In pixels: a last block of a row or column may be cut short by the picture's edge.
QRect InPixels(const QRect& blocks, int side, const QRect& picture)
{
    return QRect(blocks.left() * side, blocks.top() * side, blocks.width() * side, blocks.height() * side)
        .intersected(picture);
}

} // namespace

namespace OpaqueArea {

Cover Of(const QImage& image)
{
    if (!image.hasAlphaChannel()) {
        return Cover{image.rect(), QRect(), image.rect(), true};
    }
    // The alpha of each pixel is its top byte in both forms of 32 bits with alpha.
    const QImage pixels =
        image.format() == QImage::Format_ARGB32 || image.format() == QImage::Format_ARGB32_Premultiplied
            ? image
            : image.convertToFormat(QImage::Format_ARGB32);
    const Blocks blocks = BlocksOf(pixels);
    const QRect largest = Best(blocks, Area);
    const QRect next = Best(blocks, [&](const QRect& rect) { return Area(rect) - Area(rect.intersected(largest)); });
    return Cover{InPixels(largest, blocks.side, pixels.rect()), InPixels(next, blocks.side, pixels.rect()),
                 InPixels(blocks.drawnAround, blocks.side, pixels.rect()), blocks.DrawnOnlyIn(largest, next)};
}

} // namespace OpaqueArea
