#pragma once
// A picture on a dialog, shown at the picture's own size from the control's top left
// corner; the control takes the picture's size.
#include "platform/controls/DialogControl.h"

class Picture;

class ImageControl final : public DialogControl {
public:
    explicit ImageControl(QWidget* parent);

    // An empty picture shows nothing and leaves the control 0 x 0.
    void SetPicture(const Picture& picture);
};
