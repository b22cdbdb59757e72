#pragma once
// The Game Properties dialog: the name and remarks of the current game. Any valid name
// goes; no other game is looked at.
#include "core/FGamePropsDlg.h"
#include "ui/CPropertiesDlg.h"

class frmGameProps final : public CPropertiesDlg, public FGamePropsDlg {
public:
    frmGameProps();

    DialogResult Display() override;
    std::string Name() const override { return ConfirmedName(); }
    std::string Remarks() const override { return ConfirmedRemarks(); }

private:
    bool NameInUse(const std::string&) const override { return false; }
};
