#pragma once
// Pieces that carry a value from 0 to 200, such as a strength or a turn marker: the unit's
// Data holds the value and its caption shows the module's multiplier prefix and the value.
// The value is edited and counted up and down; units are placed, moved (which clears the
// moved mark) and deleted like image units, never merged or split. Module definitions call
// this kind "Numeric".
#include "tokens/CTokenBase.h"

class CNumericToken final : public CTokenBase {
public:
    std::string Class() const override { return "CNumericToken"; }
    // The count caption of "0".
    std::string DefaultCaption(const IGameContext* module) const override;
    std::string DefaultData() const override { return "0"; }
    // "&Edit", a separator, "&Add 1" below 200, "&Subtract 1" above 0, a separator and
    // "&Delete".
    void HandleRightClick(CActionMgr& history, const std::shared_ptr<CUnit>& unit) override;
};
