/*
 * Reads and moves the pointer through QCursor, in global screen pixels.
 */
#include "platform/input/QtPointerPosition.h"

#include <QCursor>

ScreenPoint QtPointerPosition::Get() const
{
    const QPoint position = QCursor::pos();
    return {position.x(), position.y()};
}

void QtPointerPosition::Set(ScreenPoint point)
{
    QCursor::setPos(point.x, point.y);
}
