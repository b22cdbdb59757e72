/*
 * Builds and runs the numeric unit dialog. LoadControls lays out the frame, header, previous value
 * and value list. Display fills them from the unit and shows the dialog modally, and Confirm takes
 * the chosen entry into value_ when OK is pressed.
 */
#include "ui/frmEditNumUnit.h"

#include "model/CUnit.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/CommandButton.h"
#include "platform/controls/DialogFrame.h"
#include "platform/controls/Label.h"
#include "platform/controls/TextBox.h"
#include "platform/controls/UImageBox.h"

frmEditNumUnit::frmEditNumUnit() : CModalDialog(" Edit Unit", 4185, 1650)
{
}

DialogResult frmEditNumUnit::Display(const CUnit& unit, std::int16_t low, std::int16_t high)
{
    // Set before showing, so Value holds the unit's present value, clamped to 16 bits, unless a
    // passing confirm replaces it.
    value_ = CValueList::UnitValue(unit.Data());
    // The controls are made here, so the list, header and image box can be filled only after it.
    Load();
    values_.Offer(low, high);
    auto picture = header_.Fill(unit);
    imageBox_->SetMaskColor(CUnitHeader::MaskColor());
    imageBox_->SetPicture(std::move(picture));
    oldValue_->SetText(unit.Data());
    values_.Show(unit.Data());
    return ShowModal();
}

void frmEditNumUnit::LoadControls(DialogWindow& window)
{
    DialogFrame& frame = window.Add<DialogFrame>({60, 0, 2532, 1572});
    header_.Load(window, frame);
    header_.Below(
        window.AddLabel("Previous Value:", frame.Inside({60, 720, 1452, 192}), {.align = LabelStyle::Align::Right}));
    oldValue_ = &window.AddTextBox(frame.Inside({1680, 660, 612, 300}), {.readOnly = true});
    header_.Below(*oldValue_);
    Label& caption =
        window.AddLabel("&New Value:", frame.Inside({180, 1140, 1332, 192}), {.align = LabelStyle::Align::Right});
    header_.Below(caption);
    values_.Load(window, frame.Inside({1680, 1080, 672, 345}));
    header_.Below(values_.Box());
    caption.SetBuddy(values_.Box());
    // Buttons and the image box go beside the frame, so a wider picture moves them right instead
    // of covering them.
    header_.Beside(window.AddButton("&OK", {2700, 60, 1392, 312}, DialogWindow::ButtonRole::Ok));
    header_.Beside(window.AddButton("&Cancel", {2700, 420, 1392, 312}, DialogWindow::ButtonRole::Cancel));
    imageBox_ = &window.Add<UImageBox>({2940, 900, 1092, 552});
    imageBox_->SetVisible(false);
    header_.Beside(*imageBox_);
    window.SetFirstControl(values_.Box());
}

bool frmEditNumUnit::Confirm()
{
    // Also when the focus was elsewhere: an entry of the list is the only value taken.
    if (!values_.Check()) {
        values_.Box().Focus();
        return false;
    }
    value_ = values_.Value();
    return true;
}
