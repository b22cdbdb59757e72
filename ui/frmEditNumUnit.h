#pragma once
// The numeric unit dialog (" Edit Unit"): a new whole value for a quantity or numeric unit,
// chosen from the values offered. The unit's Data is shown as it stands, also when it is
// no number or lies outside the offered range; only an offered value is accepted.
#include "core/FEditUnitNumDlg.h"
#include "ui/CModalDialog.h"
#include "ui/CUnitHeader.h"
#include "ui/CValueList.h"

class TextBox;
class UImageBox;

class frmEditNumUnit final : public CModalDialog, public FEditUnitNumDlg {
public:
    frmEditNumUnit();

    DialogResult Display(const CUnit& unit, std::int16_t low, std::int16_t high) override;
    std::int16_t Value() const override { return value_; }
    // The image box that Display gives the unit's picture; it is not shown.
    const UImageBox* ImageBox() const { return imageBox_; }

private:
    void LoadControls(DialogWindow& window) override;
    bool Confirm() override;

    CUnitHeader header_;
    CValueList values_;
    TextBox* oldValue_ = nullptr;
    UImageBox* imageBox_ = nullptr;
    std::int16_t value_ = 0;
};
