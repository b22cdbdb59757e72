#pragma once
// The head of the three unit dialogs: the unit's picture and, 15 pixels to its right, the
// caption of the unit's token. The picture is the one under the token's UnitImage key in the
// current module's unit image list; none when there is no such image. It shows at its own
// size up to kPictureBound pixels a side, larger ones scaled down with their aspect kept, so
// that the dialog stays within the smallest screen served (640 x 480). A picture taller or
// wider than the layout's room grows the dialog: the controls below the header move down and
// those beside the frame move right, so that nothing lies over the picture and the caption
// keeps its room.
#include "platform/geometry/Twips.h"

#include <cstdint>
#include <memory>
#include <vector>

class CUnit;
class DialogControl;
class DialogWindow;
class DialogFrame;
class ImageControl;
class Label;
class Picture;

class CUnitHeader {
public:
    static constexpr int kPictureBound = 256;

    // Makes the picture and the caption inside the frame; the caption is next in tab order.
    void Load(DialogWindow& window, DialogFrame& frame);
    // A control inside the frame below the header.
    void Below(DialogControl& control);
    // A control right of the frame.
    void Beside(DialogControl& control);
    // Shows the unit's picture and its token's caption and lays the dialog out around them;
    // returns the picture, at its own size.
    std::shared_ptr<Picture> Fill(const CUnit& unit);
    // The mask colour of the current module's unit image list.
    static std::int32_t MaskColor();

private:
    // A control and its place in the layout.
    struct Placed {
        DialogControl* control;
        Twips::Rect design;
    };

    void Grow(int width, int height);

    DialogWindow* window_ = nullptr;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    Placed frame_{};
    ImageControl* image_ = nullptr;
    Label* caption_ = nullptr;
    std::vector<Placed> below_;
    std::vector<Placed> beside_;
};
