/*
 * Compares screenshots pixel by pixel, first converting each image to 32-bit RGB so that every
 * scan line can be read as an array of QRgb. Find tries the picture at each place where it fits
 * wholly on the screen, and keeps a place only when none of its unmasked pixels differs.
 * DifferingShare counts the differing pixels, and Changed unites them into one bounding rectangle.
 * PlainArea grows a rectangle out from a single pixel. All four share Differs, which ignores
 * alpha.
 */
#include "ScreenPictures.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {

bool Differs(QRgb a, QRgb b)
{
    // A channel may be off by up to 32 and still match: red 100 against 132 matches, while 100
    // against 133 differs.
    constexpr int kLittle = 32;
    return std::abs(qRed(a) - qRed(b)) > kLittle || std::abs(qGreen(a) - qGreen(b)) > kLittle ||
           std::abs(qBlue(a) - qBlue(b)) > kLittle;
}

QRgb Pixel(const QImage& image, int x, int y)
{
    // Valid only for a Format_RGB32 image and a point inside it, so every caller converts the
    // image and keeps within its bounds first.
    return reinterpret_cast<const QRgb*>(image.constScanLine(y))[x];
}

} // namespace

std::vector<QPoint> ScreenPictures::Find(const QImage& screen, const QImage& picture, std::optional<QRgb> mask)
{
    const QImage rgbScreen = screen.convertToFormat(QImage::Format_RGB32);
    const QImage rgbPicture = picture.convertToFormat(QImage::Format_RGB32);
    // The picture's own pixels: a place is given up at the first of them that differs.
    std::vector<QPoint> opaque;
    // The unmasked points are listed once, so each place checks only these points.
    for (int y = 0; y < rgbPicture.height(); ++y) {
        for (int x = 0; x < rgbPicture.width(); ++x) {
            if (!mask || Pixel(rgbPicture, x, y) != *mask) {
                opaque.emplace_back(x, y);
            }
        }
    }
    const auto shownAt = [&](int left, int top) {
        // An empty picture, or one wholly of the mask colour, matches nowhere. none_of gives up on
        // a place at its first differing pixel.
        return !opaque.empty() && std::none_of(opaque.begin(), opaque.end(), [&](const QPoint& point) {
            const QRgb shown = Pixel(rgbScreen, left + point.x(), top + point.y());
            return Differs(shown, Pixel(rgbPicture, point.x(), point.y()));
        });
    };
    std::vector<QPoint> found;
    // The bounds keep the picture wholly on the screen: a 3-wide picture on a 10-wide screen tries
    // left 0 to 7, and a picture larger than the screen yields nothing.
    for (int top = 0; top + rgbPicture.height() <= rgbScreen.height(); ++top) {
        for (int left = 0; left + rgbPicture.width() <= rgbScreen.width(); ++left) {
            if (shownAt(left, top)) {
                found.emplace_back(left, top);
            }
        }
    }
    return found;
}

double ScreenPictures::DifferingShare(const QImage& actual, const QImage& expected)
{
    // Two null images have the same size; they return 1 here rather than being divided by a zero
    // area.
    if (actual.size() != expected.size() || actual.isNull()) {
        return 1.0;
    }
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            differing += Differs(Pixel(a, x, y), Pixel(e, x, y)) ? 1 : 0;
        }
    }
    return static_cast<double>(differing) / (a.width() * a.height());
}

QRect ScreenPictures::Changed(const QImage& before, const QImage& after)
{
    // A null image has size 0x0, so null against 800x600 gives QRect(0, 0, 800, 600).
    if (before.isNull() || after.isNull() || before.size() != after.size()) {
        // Screens that cannot be compared count as changed all over.
        return QRect(QPoint(0, 0), before.size().expandedTo(after.size()).expandedTo(QSize(1, 1)));
    }
    const QImage b = before.convertToFormat(QImage::Format_RGB32);
    const QImage a = after.convertToFormat(QImage::Format_RGB32);
    QRect changed;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (Differs(Pixel(b, x, y), Pixel(a, x, y))) {
                // Uniting with the empty starting rectangle yields the first differing pixel
                // itself.
                changed |= QRect(x, y, 1, 1);
            }
        }
    }
    return changed;
}

QRect ScreenPictures::PlainArea(const QImage& image, QPoint point)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // An off-image point returns an empty rectangle before any pixel is read.
    if (!rgb.rect().contains(point)) {
        return {};
    }
    const QRgb colour = Pixel(rgb, point.x(), point.y());
    const auto plain = [&](const QRect& line) {
        for (int y = line.top(); y <= line.bottom(); ++y) {
            for (int x = line.left(); x <= line.right(); ++x) {
                if (Differs(Pixel(rgb, x, y), colour)) {
                    return false;
                }
            }
        }
        return true;
    };
    // Each side with the line of pixels that growing the area on that side adds.
    const std::function<QRect(const QRect&)> sides[] = {
        [](const QRect& area) { return QRect(area.left() - 1, area.top(), 1, area.height()); },
        [](const QRect& area) { return QRect(area.left(), area.top() - 1, area.width(), 1); },
        [](const QRect& area) { return QRect(area.right() + 1, area.top(), 1, area.height()); },
        [](const QRect& area) { return QRect(area.left(), area.bottom() + 1, area.width(), 1); },
    };
    QRect area(point, QSize(1, 1));
    // Rounds repeat until no side grows, because a side that was blocked may pass once another
    // side lengthens or shifts its line.
    for (bool grown = true; grown;) {
        grown = false;
        for (const auto& side : sides) {
            const QRect line = side(area);
            // The containment test stops growth at the image edge, where the side's line falls off
            // the image.
            if (rgb.rect().contains(line) && plain(line)) {
                area |= line;
                grown = true;
            }
        }
    }
    return area;
}
