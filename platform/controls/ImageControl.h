#pragma once
// A picture on a dialog, shown from the control's top left corner at the picture's own size,
// or scaled down with its aspect kept when a side is longer than the bound; the control
// takes the size shown.
#include "platform/controls/DialogControl.h"

class Picture;

class ImageControl final : public DialogControl {
public:
    explicit ImageControl(QWidget* parent);

    // An empty picture shows nothing and leaves the control 0 x 0.
    void SetPicture(const Picture& picture, int boundSide);
};
