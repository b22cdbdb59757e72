/*
 * Converts between PixelRect and the widget's geometry, which Qt keeps in its parent's pixels.
 */
#include "platform/controls/PlacedControl.h"

#include <QWidget>

void PlacedControl::Move(const PixelRect& place)
{
    Widget()->setGeometry(place.left, place.top, place.width, place.height);
}

PixelRect PlacedControl::Place() const
{
    const QRect place = Widget()->geometry();
    return {place.left(), place.top(), place.width(), place.height()};
}
