#pragma once
// Reading screenshots: where a picture shows on the screen, and how two screenshots of the
// same place differ. Two pixels differ when a colour channel differs by more than a little,
// so that a picture is found after the small changes of drawing it (a JPEG decoded twice).
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>

#include <optional>
#include <vector>

namespace ScreenPictures {

// The top left corner of every place where the whole picture shows, row by row from the
// top. Pixels of the mask colour are the picture's transparent part and match anything.
std::vector<QPoint> Find(const QImage& screen, const QImage& picture, std::optional<QRgb> mask = std::nullopt);
// The share of the pixels that differ; 1 when the sizes differ.
double DifferingShare(const QImage& actual, const QImage& expected);
// The smallest rectangle around every pixel that differs; empty when none does.
QRect Changed(const QImage& before, const QImage& after);
// The rectangle around the point whose pixels all show the point's colour, grown a row or a
// column at a time on each side as far as it goes; empty when the point is off the picture.
QRect PlainArea(const QImage& image, QPoint point);

} // namespace ScreenPictures
