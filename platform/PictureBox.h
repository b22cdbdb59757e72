#pragma once
// An off-screen picture control: the drag source picture and the image work buffer.
#include "platform/Control.h"

#include <QImage>

class DragSourceEvents;

class PictureBox final : public Control {
public:
    const QImage& Picture() const { return picture_; }
    void SetPicture(QImage picture) { picture_ = std::move(picture); }
    // Makes the buffer width x height pixels, cleared to the given colour.
    void Resize(int width, int height, QRgb background = qRgb(255, 255, 255));
    int Width() const { return picture_.width(); }
    int Height() const { return picture_.height(); }

    // Runs a whole drag with this box as its source through the installed drag loop,
    // raising the drag source's events on the handler; returns when the drag is over.
    // Without an installed loop it raises error 91.
    void OLEDrag(DragSourceEvents& events);

private:
    QImage picture_;
};
