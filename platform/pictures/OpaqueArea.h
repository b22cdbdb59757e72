#pragma once
// Where a picture hides what lies beneath it.
#include <QRect>

class QImage;

namespace OpaqueArea {

// The largest rectangle of the image in which every pixel is opaque, in the image's own
// coordinates; empty when no pixel is. Reads each pixel once. In a picture of more than 256
// pixels a side it is the largest made of whole square blocks, each at most 1/256 of the
// side: a little smaller at most, found at a cost that does not grow with the area of the
// blocks.
QRect Largest(const QImage& image);

} // namespace OpaqueArea
