#pragma once
// Where a picture hides what lies beneath it, and where it draws at all.
#include <QRect>

class QImage;

namespace OpaqueArea {

// What a picture covers, in its own coordinates.
struct Cover {
    // Two rectangles in which every pixel is opaque: the largest, and the one that adds the
    // most to it (empty when none adds anything), so that a picture with cut or rounded
    // corners hides all but its corners.
    QRect largest;
    QRect next;
    // Around every pixel that is not clear: the picture draws nothing outside it.
    QRect drawn;
    // Whether the picture draws nothing outside its two opaque rectangles either.
    bool drawnOnlyOpaque = false;

    bool operator==(const Cover&) const = default;
};

// Reads each pixel once. In a picture of more than 256 pixels a side the rectangles are made
// of whole square blocks, each at most 1/256 of the side: the opaque ones a little smaller at
// most, the drawn one a little larger, found at a cost that does not grow with the area of
// the blocks. A picture without alpha is opaque whole.
Cover Of(const QImage& image);

} // namespace OpaqueArea
