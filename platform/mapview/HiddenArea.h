#pragma once
// What the opaque pictures over an area hide of it, for a paint that goes down from the top
// item. It is kept tile by tile: one region of every opaque rectangle would have each
// question cost, and each answer keep, in proportion to all the rectangles of the area, so
// that a paint of many overlapping units would cost the units times the area shown. A
// question about a place looks only at the tiles that it meets.
#include <QRect>
#include <QRegion>

#include <cstddef>
#include <vector>

class HiddenArea {
public:
    explicit HiddenArea(const QRect& area);

    // What of the rectangle lies in the area and is not hidden.
    QRegion Shown(const QRect& rect) const;
    // Hides what of the rectangle lies in the area.
    void Hide(const QRect& rect);

private:
    static constexpr int kTileSide = 64;

    // Calls the visit with the index of each tile that the rectangle meets and the part of
    // the rectangle in it.
    template <class Visit>
    void ForEachTile(const QRect& rect, const Visit& visit) const;

    QRect area_;
    int columns_ = 0;
    std::vector<QRegion> tiles_;
};
