/*
 * Resize replaces the picture with a new 32-bit image with alpha, filled with one colour. OLEDrag
 * hands the whole drag to the installed drag loop.
 */
#include "platform/PictureBox.h"

#include "platform/DragLoop.h"
#include "platform/RuntimeError.h"

void PictureBox::Resize(int width, int height, QRgb background)
{
    picture_ = QImage(width, height, QImage::Format_ARGB32);
    picture_.fill(background);
}

void PictureBox::OLEDrag(DragSourceEvents& events)
{
    const auto loop = DragLoop::Installed();
    if (!loop) {
        throw RuntimeError(Errors::ObjectNotSet, "PictureBox.OLEDrag", "no drag and drop installed");
    }
    loop->Run(events);
}
