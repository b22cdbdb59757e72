#pragma once
// A control that the program places itself at a rectangle of its parent, in pixels.
#include "platform/controls/DialogControl.h"
#include "platform/geometry/PixelRect.h"

class PlacedControl : public DialogControl {
public:
    void Move(const PixelRect& place);
    PixelRect Place() const;
    int Width() const { return Place().width; }
    int Height() const { return Place().height; }

protected:
    explicit PlacedControl(QWidget* widget) : DialogControl(widget) {}
};
