#pragma once
// An off-screen picture control: the drag source picture and the image work buffer.
#include "platform/runtime/Control.h"

#include <QImage>

#include <cstdint>

class DragSourceEvents;

class PictureBox final : public Control {
public:
    const QImage& Picture() const { return picture_; }
    void SetPicture(QImage picture) { picture_ = std::move(picture); }
    // Makes the buffer width x height pixels, cleared to the given colour.
    void Resize(int width, int height, QRgb background = qRgb(255, 255, 255));
    int Width() const { return picture_.width(); }
    int Height() const { return picture_.height(); }

    // The unit of the box's drawing coordinates: kScaleTwips (15 to a pixel) or kScalePixels.
    static constexpr int kScaleTwips = 1;
    static constexpr int kScalePixels = 3;
    int ScaleMode() const { return scaleMode_; }
    void SetScaleMode(int mode) { scaleMode_ = mode; }
    // The width of drawn lines in pixels.
    int DrawWidth() const { return drawWidth_; }
    void SetDrawWidth(int width) { drawWidth_ = width; }
    // Draws a straight line into the picture, in the scale's units; colours are red + 256 x
    // green + 65536 x blue.
    void Line(double x1, double y1, double x2, double y2, std::int32_t color);

    // Runs a whole drag with this box as its source through the installed drag loop,
    // raising the drag source's events on the handler; returns when the drag is over.
    // Without an installed loop it raises error 91.
    void RunDrag(DragSourceEvents& events);

private:
    QImage picture_;
    int scaleMode_ = kScaleTwips;
    int drawWidth_ = 1;
};
