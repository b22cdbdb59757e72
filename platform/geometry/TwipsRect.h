#pragma once
// Twips rectangles of the program as Qt's pixel rectangles, and back.
#include "platform/geometry/Twips.h"

#include <QRect>

inline QRect PixelRect(const Twips::Rect& area)
{
    return {Twips::ToPixels(area.left), Twips::ToPixels(area.top), Twips::ToPixels(area.width),
            Twips::ToPixels(area.height)};
}

inline Twips::Rect TwipsRect(const QRect& pixels)
{
    return {Twips::FromPixels(pixels.left()), Twips::FromPixels(pixels.top()), Twips::FromPixels(pixels.width()),
            Twips::FromPixels(pixels.height())};
}
