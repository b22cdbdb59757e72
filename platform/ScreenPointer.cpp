#include "platform/ScreenPointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace {

ScreenPointer::Shape& Shown()
{
    static ScreenPointer::Shape shape = ScreenPointer::Shape::Default;
    return shape;
}

} // namespace

void ScreenPointer::Set(Shape shape)
{
    // One shape, not a stack: a second wait pointer is undone by one default.
    while (QGuiApplication::overrideCursor() != nullptr) {
        QGuiApplication::restoreOverrideCursor();
    }
    if (shape == Shape::Wait) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    Shown() = shape;
}

ScreenPointer::Shape ScreenPointer::Current()
{
    return Shown();
}
