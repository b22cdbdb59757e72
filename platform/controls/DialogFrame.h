#pragma once
// A frame without a caption that groups controls on a dialog. The controls it groups are
// placed in its own coordinates, as the dialogs' layouts give them.
#include "platform/controls/DialogControl.h"

class DialogFrame final : public DialogControl {
public:
    explicit DialogFrame(QWidget* parent);

    // A place given inside the frame, as a place on the window.
    Twips::Rect Inside(const Twips::Rect& place) const;
};
