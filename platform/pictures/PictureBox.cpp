/*
 * Holds the box's off-screen image and draws lines into it, converting twip coordinates to pixels
 * first; a drag is handed to whatever drag loop is installed.
 */
#include "platform/pictures/PictureBox.h"

#include "platform/drag/DragLoop.h"
#include "platform/pictures/WindowsColor.h"
#include "platform/runtime/RuntimeError.h"

#include <QPainter>

namespace {

constexpr double kTwipsPerPixel = 15.0;

} // namespace

void PictureBox::Resize(int width, int height, QRgb background)
{
    picture_ = QImage(width, height, QImage::Format_ARGB32);
    picture_.fill(background);
}

void PictureBox::RunDrag(DragSourceEvents& events)
{
    const auto loop = DragLoop::Installed();
    if (!loop) {
        throw RuntimeError(Errors::ObjectNotSet, "PictureBox.RunDrag", "no drag and drop installed");
    }
    loop->Run(events);
}

void PictureBox::Line(double x1, double y1, double x2, double y2, std::int32_t color)
{
    // Before Resize or SetPicture there is no buffer, so nothing is drawn.
    if (picture_.isNull()) {
        return;
    }
    // Twips are divided by 15, so (150, 30) lands at pixel (10, 2); any other mode is taken as
    // pixels.
    const double scale = scaleMode_ == kScaleTwips ? 1.0 / kTwipsPerPixel : 1.0;
    QPainter painter(&picture_);
    painter.setPen(QPen(FromWindowsColor(color), drawWidth_, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(x1 * scale, y1 * scale), QPointF(x2 * scale, y2 * scale));
}
