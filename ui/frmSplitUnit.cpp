/*
 * Asks how many pieces of a quantity unit to split off. Display reads the unit's count, offers 1
 * to the count less 1 in a value list and fills the unit header. Confirm accepts only a checked
 * amount and stores it as the result.
 */
#include "ui/frmSplitUnit.h"

#include "model/CUnit.h"
#include "platform/controls/ComboBox.h"
#include "platform/controls/CommandButton.h"
#include "platform/controls/DialogFrame.h"
#include "platform/controls/Label.h"
#include "platform/controls/TextBox.h"

#include <initializer_list>

frmSplitUnit::frmSplitUnit() : CModalDialog("Split Unit", 4185, 1650)
{
}

DialogResult frmSplitUnit::Display(const CUnit& unit)
{
    value_ = CValueList::UnitValue(unit.Data());
    const std::int16_t count = value_;
    // A count of 1 or less leaves nothing to offer, so the dialog is not even loaded.
    if (count <= 1) {
        return DialogResult::Cancel;
    }
    Load();
    // A unit of 5 pieces offers 1 to 4.
    amounts_.Offer(1, count - 1);
    header_.Fill(unit);
    oldValue_->SetText(unit.Data());
    amounts_.SelectFirst();
    return ShowModal();
}

void frmSplitUnit::LoadControls(DialogWindow& window)
{
    DialogFrame& frame = window.Add<DialogFrame>({60, 0, 2535, 1572});
    oldValue_ = &window.AddTextBox(frame.Inside({1680, 660, 612, 300}), {.readOnly = true});
    amounts_.Load(window, frame.Inside({1680, 1080, 675, 345}));
    header_.Load(window, frame);
    Label& caption =
        window.AddLabel("&Split Amount:", frame.Inside({180, 1140, 1332, 192}), {.align = LabelStyle::Align::Right});
    caption.SetBuddy(amounts_.Box());
    Label& previous =
        window.AddLabel("Previous Value:", frame.Inside({60, 720, 1452, 192}), {.align = LabelStyle::Align::Right});
    for (DialogControl* below :
         std::initializer_list<DialogControl*>{oldValue_, &amounts_.Box(), &caption, &previous}) {
        header_.Below(*below);
    }
    header_.Beside(window.AddButton("&Cancel", {2700, 420, 1392, 312}, DialogWindow::ButtonRole::Cancel));
    header_.Beside(window.AddButton("&OK", {2700, 60, 1392, 312}, DialogWindow::ButtonRole::Ok));
    window.SetFirstControl(amounts_.Box());
}

bool frmSplitUnit::Confirm()
{
    // An amount that fails the check keeps the dialog open, with the focus back on the list's box.
    if (!amounts_.Check()) {
        amounts_.Box().Focus();
        return false;
    }
    // Value then returns the chosen amount.
    value_ = amounts_.Position();
    return true;
}
