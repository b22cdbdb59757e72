#pragma once
// The New Map dialog (" Add Map"): the name and remarks of a map about to be added to the
// active map group, whose maps' names it may not take.
#include "core/FNewMapDlg.h"
#include "ui/CPropertiesDlg.h"

class frmNewMap final : public CPropertiesDlg, public FNewMapDlg {
public:
    frmNewMap();

    DialogResult Display() override;
    std::string Name() const override { return ConfirmedName(); }
    std::string Remarks() const override { return ConfirmedRemarks(); }

private:
    bool NameInUse(const std::string& name) const override;
};
