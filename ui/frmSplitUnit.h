#pragma once
// The split dialog ("Split Unit"): how many of a quantity unit's pieces go into a new unit,
// from 1 to the count less 1. A unit of 1 or fewer pieces cannot be split: the dialog then
// answers Cancel without showing itself.
#include "core/FSplitUnitDlg.h"
#include "ui/CModalDialog.h"
#include "ui/CUnitHeader.h"
#include "ui/CValueList.h"

class TextBox;

class frmSplitUnit final : public CModalDialog, public FSplitUnitDlg {
public:
    frmSplitUnit();

    DialogResult Display(const CUnit& unit) override;
    std::int16_t Value() const override { return value_; }

private:
    void LoadControls(DialogWindow& window) override;
    bool Confirm() override;

    CUnitHeader header_;
    CValueList amounts_;
    TextBox* oldValue_ = nullptr;
    std::int16_t value_ = 0;
};
