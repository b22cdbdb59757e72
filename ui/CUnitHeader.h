#pragma once
// The head of the three unit dialogs: the unit's picture at its own size and, 15 pixels to
// its right, the caption of the unit's token. The picture is the one under the token's
// UnitImage key in the current module's unit image list; none when there is no such image.
#include "platform/geometry/Twips.h"

#include <cstdint>
#include <memory>

class CUnit;
class DialogWindow;
class DialogFrame;
class ImageControl;
class Label;
class Picture;

class CUnitHeader {
public:
    // Makes the picture and the caption inside the frame; the caption is next in tab order.
    void Load(DialogWindow& window, const DialogFrame& frame);
    // Shows the unit's picture and its token's caption; returns the picture shown.
    std::shared_ptr<Picture> Fill(const CUnit& unit);
    // The mask colour of the current module's unit image list.
    static std::int32_t MaskColor();

private:
    Twips::Rect frame_;
    ImageControl* image_ = nullptr;
    Label* caption_ = nullptr;
};
