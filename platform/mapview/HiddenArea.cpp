/*
 * Keeps, for an area, one region per 64-pixel square tile of what has been hidden. Hide adds each
 * piece of a rectangle to the tile that holds it, and Shown subtracts each tile's hidden region
 * from the query's piece in that tile and joins the results. Both clip to the area and find tiles
 * through ForEachTile, whose indexes run row by row.
 */
#include "platform/mapview/HiddenArea.h"

namespace {

int TilesAcross(int length, int tileSide)
{
    // Rounds up, so a partial tile counts: 130 pixels make (130 + 63) / 64 = 3 tiles; no length
    // gives no tiles.
    return length > 0 ? (length + tileSide - 1) / tileSide : 0;
}

} // namespace

HiddenArea::HiddenArea(const QRect& area)
    : area_(area), columns_(TilesAcross(area.width(), kTileSide)),
      tiles_(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(TilesAcross(area.height(), kTileSide)))
{
}

template <class Visit>
void HiddenArea::ForEachTile(const QRect& rect, const Visit& visit) const
{
    const QRect part = rect.intersected(area_);
    if (part.isEmpty()) {
        return;
    }
    // Offsets from the area's corner are never negative, since the part lies inside it, so
    // division rounds down; the bottom right is inclusive, so x from 0 to 127 meets columns 0 and
    // 1.
    const QPoint from = part.topLeft() - area_.topLeft();
    const QPoint to = part.bottomRight() - area_.topLeft();
    for (int row = from.y() / kTileSide; row <= to.y() / kTileSide; ++row) {
        for (int column = from.x() / kTileSide; column <= to.x() / kTileSide; ++column) {
            const QRect tile(area_.topLeft() + QPoint(column * kTileSide, row * kTileSide),
                             QSize(kTileSide, kTileSide));
            visit(static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) + static_cast<std::size_t>(column),
                  part.intersected(tile));
        }
    }
}

QRegion HiddenArea::Shown(const QRect& rect) const
{
    QRegion shown;
    // The pieces of different tiles do not overlap, so their sum is their union.
    ForEachTile(rect, [&](std::size_t tile, const QRect& piece) { shown += QRegion(piece).subtracted(tiles_[tile]); });
    return shown;
}

void HiddenArea::Hide(const QRect& rect)
{
    ForEachTile(rect, [&](std::size_t tile, const QRect& piece) { tiles_[tile] += piece; });
}
