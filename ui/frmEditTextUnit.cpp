/*
 * Builds and runs the text unit dialog. LoadControls lays out the label and extended-text fields
 * under the unit header, and Display fills them from the unit's caption and Data. Confirm trims
 * both texts and, unless the label is blank, keeps the extended text and the caption rebuilt from
 * the two.
 */
#include "ui/frmEditTextUnit.h"

#include "core/RecordText.h"
#include "model/CUnit.h"
#include "platform/controls/CommandButton.h"
#include "platform/controls/DialogFrame.h"
#include "platform/controls/Label.h"
#include "platform/controls/TextBox.h"
#include "tokens/CExtendedTextMarker.h"
#include "ui/TrimBlanks.h"

#include <initializer_list>

namespace {

constexpr int kLabelLimit = 40;
constexpr int kExtendedLimit = 255;

} // namespace

frmEditTextUnit::frmEditTextUnit() : CModalDialog(" Edit Unit", 7815, 2370)
{
}

DialogResult frmEditTextUnit::Display(const CUnit& unit)
{
    // Cleared each time, so results of an earlier showing never outlast a showing that does not
    // pass Confirm.
    text_.clear();
    extended_.clear();
    Load();
    header_.Fill(unit);
    label_->SetText(CExtendedTextMarker::Label(unit.Caption(), unit.Data()));
    extendedText_->SetText(unit.Data());
    return ShowModal();
}

void frmEditTextUnit::LoadControls(DialogWindow& window)
{
    DialogFrame& frame = window.Add<DialogFrame>({60, 0, 6192, 2292});
    header_.Load(window, frame);
    Label& textCaption =
        window.AddLabel("&Text:", frame.Inside({780, 720, 612, 192}), {.align = LabelStyle::Align::Right});
    // The label allows at most 40 characters, and only those that RecordText::Rule lets through;
    // the extended text allows 255.
    label_ = &window.AddTextBox(frame.Inside({1440, 660, 4632, 300}),
                                {.maxLength = kLabelLimit, .characters = RecordText::Rule()});
    textCaption.SetBuddy(*label_);
    Label& extendedCaption =
        window.AddLabel("E&xtended Text:", frame.Inside({60, 1080, 1332, 192}), {.align = LabelStyle::Align::Right});
    extendedText_ = &window.AddTextBox(
        frame.Inside({1440, 1020, 4632, 1140}),
        {.multiLine = true, .maxLength = kExtendedLimit, .verticalScrollBar = true, .characters = RecordText::Rule()});
    extendedCaption.SetBuddy(*extendedText_);
    for (DialogControl* below :
         std::initializer_list<DialogControl*>{&textCaption, label_, &extendedCaption, extendedText_}) {
        header_.Below(*below);
    }
    header_.Beside(window.AddButton("&OK", {6360, 60, 1392, 312}, DialogWindow::ButtonRole::Ok));
    header_.Beside(window.AddButton("&Cancel", {6360, 420, 1392, 312}, DialogWindow::ButtonRole::Cancel));
    window.SetFirstControl(*label_);
}

bool frmEditTextUnit::Confirm()
{
    const std::string text = TrimBlanks(label_->Text());
    const std::string extended = TrimBlanks(extendedText_->Text());
    // The trimmed texts go back into the fields, so the user sees what is kept, also when the
    // label is refused.
    label_->SetText(text);
    extendedText_->SetText(extended);
    if (text.empty()) {
        Refuse("Text cannot be blank.", *label_);
        return false;
    }
    extended_ = extended;
    // Caption gets both texts, since whether the marker is added depends on whether the extended
    // text is empty.
    text_ = CExtendedTextMarker::Caption(text, extended);
    return true;
}
