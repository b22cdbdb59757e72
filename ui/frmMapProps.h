#pragma once
// The Map Properties dialog: the name, remarks and protection of a map of the active map
// group. The map may keep its own name; the name of another map of the group is refused.
#include "core/FMapPropsDlg.h"
#include "ui/CPropertiesDlg.h"

class CheckBox;

class frmMapProps final : public CPropertiesDlg, public FMapPropsDlg {
public:
    frmMapProps();

    DialogResult Display(const CMap& map) override;
    std::string Name() const override { return ConfirmedName(); }
    std::string Remarks() const override { return ConfirmedRemarks(); }
    bool Protected() const override { return protected_; }

private:
    void LoadMoreControls(DialogWindow& window, const DialogFrame& frame) override;
    bool NameInUse(const std::string& name) const override;
    void ConfirmMore() override;

    CheckBox* protectedBox_ = nullptr;
    // The id of the map being edited, while Display runs.
    std::string mapId_;
    bool protected_ = false;
};
