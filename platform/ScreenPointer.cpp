/*
 * Sets and reads the application's override cursor, which is kept as a single entry. Each
 * non-default shape replaces that entry in place. Default removes every override so that each
 * window's own pointer shows again.
 */
#include "platform/ScreenPointer.h"

#include "platform/PointerPicture.h"

#include <QGuiApplication>

void ScreenPointer::Show(ScreenPointerShape shape, int pictureNumber) const
{
    QCursor cursor;
    switch (shape) {
    case ScreenPointerShape::Default:
        // The loop empties the whole override stack, including entries set outside this class.
        while (QGuiApplication::overrideCursor() != nullptr) {
            QGuiApplication::restoreOverrideCursor();
        }
        return;
    case ScreenPointerShape::Wait:
        cursor = QCursor(Qt::WaitCursor);
        break;
    case ScreenPointerShape::NoDrop:
        cursor = QCursor(Qt::ForbiddenCursor);
        break;
    case ScreenPointerShape::Picture:
        cursor = PointerPicture::Cursor(pictureNumber);
        break;
    }
    // One override at a time, changed in place, so that the default comes back in one step.
    if (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::changeOverrideCursor(cursor);
    } else {
        QGuiApplication::setOverrideCursor(cursor);
    }
}

ScreenPointerShape ScreenPointer::Shape() const
{
    const QCursor* cursor = QGuiApplication::overrideCursor();
    if (cursor == nullptr) {
        return ScreenPointerShape::Default;
    }
    switch (cursor->shape()) {
    case Qt::WaitCursor:
        return ScreenPointerShape::Wait;
    case Qt::ForbiddenCursor:
        return ScreenPointerShape::NoDrop;
    // Every other cursor shape reads back as Picture.
    default:
        return ScreenPointerShape::Picture;
    }
}
