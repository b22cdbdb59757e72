#pragma once
// The text unit dialog (" Edit Unit"): the label of a text unit and its extended text. The
// label is shown without the extended-text marker that its caption carries, and confirmed
// with the marker when the extended text is not empty. A blank label is refused.
#include "core/FEditUnitTextDlg.h"
#include "ui/CModalDialog.h"
#include "ui/CUnitHeader.h"

class TextBox;

class frmEditTextUnit final : public CModalDialog, public FEditUnitTextDlg {
public:
    frmEditTextUnit();

    DialogResult Display(const CUnit& unit) override;
    std::string Text() const override { return text_; }
    std::string Extended() const override { return extended_; }

private:
    void LoadControls(DialogWindow& window) override;
    bool Confirm() override;

    CUnitHeader header_;
    TextBox* label_ = nullptr;
    TextBox* extendedText_ = nullptr;
    std::string text_;
    std::string extended_;
};
