#pragma once
// The image box control: one picture stretched or shrunk to fill the whole control, with
// the picture's pixels of the mask colour left undrawn so that the background shows there.
// A new mask colour takes effect with the next paint; a new picture is painted at once.
// The box raises its mouse events while it is enabled (DialogControl::SetEnabled); a
// disabled box raises none.
#include "platform/controls/DialogControl.h"

#include <cstdint>
#include <functional>
#include <memory>

class Picture;

class UImageBox final : public DialogControl {
public:
    enum class Border : std::int16_t { None = 0, FixedSingle = 1 };

    explicit UImageBox(QWidget* parent);

    // Windows colour values (WindowsColor); the background starts as the button face.
    std::int32_t BackColor() const { return backColor_; }
    void SetBackColor(std::int32_t color);
    // Light grey until the host sets it, as the image lists start.
    std::int32_t MaskColor() const { return maskColor_; }
    void SetMaskColor(std::int32_t color) { maskColor_ = color; }
    Border BorderStyle() const { return border_; }
    void SetBorderStyle(Border border);
    // Repaints the control now.
    void Refresh();
    // The picture shown; an empty reference shows the background alone.
    std::shared_ptr<Picture> GetPicture() const { return picture_; }
    void SetPicture(std::shared_ptr<Picture> picture);

    // Button is 1 left, 2 right, 4 middle (for a move, those held down); shift the sum of
    // 1 Shift, 2 Ctrl, 4 Alt; x and y in twips of the control.
    using MouseHandler = std::function<void(int button, int shift, float x, float y)>;
    // A button pressed and released on the box; a double click raises DblClick instead.
    void SetClickHandler(std::function<void()> handler);
    void SetDblClickHandler(std::function<void()> handler);
    void SetMouseDownHandler(MouseHandler handler);
    void SetMouseMoveHandler(MouseHandler handler);
    void SetMouseUpHandler(MouseHandler handler);

private:
    class Surface;

    Surface& View() const;

    std::int32_t backColor_;
    std::int32_t maskColor_ = 0xC0C0C0;
    Border border_ = Border::None;
    std::shared_ptr<Picture> picture_;
};
