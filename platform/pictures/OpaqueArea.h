#pragma once
// Where a picture hides what lies beneath it.
#include <QRect>

class QImage;

namespace OpaqueArea {

// The largest rectangle of the image in which every pixel is opaque, in the image's own
// coordinates; empty when no pixel is. Reads each pixel once.
QRect Largest(const QImage& image);

} // namespace OpaqueArea
