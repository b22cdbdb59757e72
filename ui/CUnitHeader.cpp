/*
 * Lays out a unit's picture and caption at the top of a dialog's frame. Load must come first, then
 * Below and Beside record controls with their design bounds, then Fill. When a picture is larger
 * than its design box, Fill grows the frame and the window and moves the recorded controls.
 */
#include "ui/CUnitHeader.h"

#include "core/MMain.h"
#include "model/CUnit.h"
#include "model/IGameContext.h"
#include "model/IToken.h"
#include "platform/controls/DialogControl.h"
#include "platform/controls/DialogFrame.h"
#include "platform/controls/ImageControl.h"
#include "platform/controls/Label.h"
#include "platform/pictures/ImageList.h"
#include "platform/pictures/Picture.h"
#include "platform/windows/DialogWindow.h"

#include <algorithm>

namespace {

constexpr Twips::Rect kImage{240, 240, 492, 312};
constexpr Twips::Rect kCaption{960, 300, 1452, 192};
constexpr int kCaptionGap = Twips::FromPixels(15);
constexpr std::int32_t kBlue = 0xFF0000;

std::shared_ptr<ImageList> UnitImages()
{
    const auto app = GetApp();
    const auto context = app ? app->Context() : nullptr;
    return context ? context->UnitImgLst() : nullptr;
}

} // namespace

void CUnitHeader::Load(DialogWindow& window, DialogFrame& frame)
{
    window_ = &window;
    clientWidth_ = window.ClientWidth();
    clientHeight_ = window.ClientHeight();
    // Keeps the frame's design bounds beside the control, because Grow always starts from them.
    frame_ = {&frame, frame.Bounds()};
    image_ = &window.Add<ImageControl>(frame.Inside(kImage));
    caption_ = &window.AddLabel("", frame.Inside(kCaption),
                                {.font = "Courier New", .points = 9, .bold = true, .color = kBlue});
}

void CUnitHeader::Below(DialogControl& control)
{
    below_.push_back({&control, control.Bounds()});
}

void CUnitHeader::Beside(DialogControl& control)
{
    beside_.push_back({&control, control.Bounds()});
}

std::shared_ptr<Picture> CUnitHeader::Fill(const CUnit& unit)
{
    const auto images = UnitImages();
    const auto& token = unit.Token();
    // Index 0 stands for no picture: there is no image list, no token, or a key that the list does
    // not hold, and an empty Picture is shown.
    const int index = images && token ? images->IndexOfKey(token->UnitImage()) : 0;
    auto picture = index > 0 ? std::make_shared<Picture>(images->Image(index)) : std::make_shared<Picture>();
    image_->SetPicture(*picture, kPictureBound);
    const Twips::Rect shown = image_->Bounds();

    // The caption keeps at least the room the layout gives it beside the picture.
    const int captionLeft = kImage.left + shown.width + kCaptionGap;
    // The growth comes from the design sizes, not the current ones, so a second Fill replaces the
    // first growth instead of adding to it. For example, a picture shown 400 twips tall grows the
    // frame by 88, while one of 312 or less grows it by 0.
    Grow(std::max(captionLeft + kCaption.width - frame_.design.width, 0), std::max(shown.height - kImage.height, 0));
    const Twips::Rect frame = frame_.control->Bounds();
    caption_->SetCaption(token ? token->Caption() : "");
    caption_->SetBounds(
        {frame.left + captionLeft, frame.top + kCaption.top, frame.width - captionLeft, kCaption.height});
    return picture;
}

void CUnitHeader::Grow(int width, int height)
{
    const Twips::Rect& frame = frame_.design;
    frame_.control->SetBounds({frame.left, frame.top, frame.width + width, frame.height + height});
    // Controls below the header move down only, and controls beside it move right only; their
    // sizes stay as designed.
    for (const Placed& placed : below_) {
        const Twips::Rect& at = placed.design;
        placed.control->SetBounds({at.left, at.top + height, at.width, at.height});
    }
    for (const Placed& placed : beside_) {
        const Twips::Rect& at = placed.design;
        placed.control->SetBounds({at.left + width, at.top, at.width, at.height});
    }
    window_->SetClientSize(clientWidth_ + width, clientHeight_ + height);
}

std::int32_t CUnitHeader::MaskColor()
{
    const auto images = UnitImages();
    // Without a current context, the mask colour comes from a default ImageList, so callers always
    // get a value.
    return images ? images->MaskColor() : ImageList().MaskColor();
}
