/*
 * Reports screen areas in twips: the primary screen's whole size, placed at the origin, and
 * whether a rectangle reaches any attached screen, compared in pixels.
 */
#include "platform/windows/Screen.h"

#include "platform/geometry/TwipsRect.h"

#include <QGuiApplication>
#include <QScreen>

Twips::Rect Screen::Primary()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        // With no primary screen, a 1024 by 768 pixel screen is assumed.
        return {0, 0, Twips::FromPixels(1024), Twips::FromPixels(768)};
    }
    const QRect whole = screen->geometry();
    return {0, 0, Twips::FromPixels(whole.width()), Twips::FromPixels(whole.height())};
}

bool Screen::Shows(const Twips::Rect& area)
{
    const QRect wanted = PixelRect(area);
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen->geometry().intersects(wanted)) {
            return true;
        }
    }
    return false;
}
