#pragma once
// The modal dialog that asks how many pieces of a quantity unit to split off into a new
// unit. The windows implement it; tests answer it with a script.
#include "core/DialogResult.h"

#include <cstdint>

class CUnit;

class FSplitUnitDlg {
public:
    virtual ~FSplitUnitDlg() = default;
    // Cancel at once, showing nothing, when the unit's count is 1 or less.
    virtual DialogResult Display(const CUnit& unit) = 0;
    // The amount chosen after OK, from 1 to the count less 1.
    virtual std::int16_t Value() const = 0;
};
