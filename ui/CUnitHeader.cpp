#include "ui/CUnitHeader.h"

#include "core/MMain.h"
#include "model/CUnit.h"
#include "model/IGameContext.h"
#include "model/IToken.h"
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

void CUnitHeader::Load(DialogWindow& window, const DialogFrame& frame)
{
    frame_ = frame.Bounds();
    image_ = &window.Add<ImageControl>(frame.Inside(kImage));
    caption_ = &window.AddLabel("", frame.Inside(kCaption),
                                {.font = "Courier New", .points = 9, .bold = true, .color = kBlue});
}

std::shared_ptr<Picture> CUnitHeader::Fill(const CUnit& unit)
{
    const auto images = UnitImages();
    const auto& token = unit.Token();
    const int index = images && token ? images->IndexOfKey(token->UnitImage()) : 0;
    auto picture = index > 0 ? std::make_shared<Picture>(images->Image(index)) : std::make_shared<Picture>();
    image_->SetPicture(*picture);

    caption_->SetCaption(token ? token->Caption() : "");
    const int left = kImage.left + Twips::FromPixels(picture->Width()) + kCaptionGap;
    caption_->SetBounds(
        {frame_.left + left, frame_.top + kCaption.top, std::max(frame_.width - left, 0), kCaption.height});
    return picture;
}

std::int32_t CUnitHeader::MaskColor()
{
    const auto images = UnitImages();
    return images ? images->MaskColor() : ImageList().MaskColor();
}
