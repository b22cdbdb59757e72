/*
 * Keeps the requested shape and icon and turns them into a single application override cursor.
 * Known shapes replace the override in place; anything else clears it.
 */
#include "platform/input/QtScreenPointer.h"

#include "platform/input/PointerPicture.h"

#include <QGuiApplication>

void QtScreenPointer::SetMousePointer(int shape)
{
    shape_ = shape;
    Override();
}

void QtScreenPointer::SetMouseIcon(int pictureNumber)
{
    icon_ = pictureNumber;
    // The icon shows only under kCustom; under another shape it is kept for later.
    if (shape_ == kCustom) {
        Override();
    }
}

void QtScreenPointer::Override() const
{
    QCursor cursor;
    switch (shape_) {
    case kHourglass: cursor = QCursor(Qt::WaitCursor); break;
    case kNoDrop: cursor = QCursor(Qt::ForbiddenCursor); break;
    case kCustom:
        if (icon_ != 0) {
            cursor = PointerPicture::Cursor(icon_);
            break;
        }
        // kCustom without an icon falls through to the default and clears the override.
        [[fallthrough]];
    default:
        // Qt stacks overrides, so every level is popped until none is left and the default pointer
        // returns.
        while (QGuiApplication::overrideCursor() != nullptr) {
            QGuiApplication::restoreOverrideCursor();
        }
        return;
    }
    // Changing the existing override, rather than pushing another, keeps the stack at one level.
    if (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::changeOverrideCursor(cursor);
    } else {
        QGuiApplication::setOverrideCursor(cursor);
    }
}
