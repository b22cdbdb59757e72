#pragma once
// The modal dialog that asks for a new whole value of a quantity or numeric unit. It shows
// the unit's token caption, its picture (the unit image list's picture under the token's
// UnitImage key; none when the list has no such key) and its Data. The windows implement
// it; tests answer it with a script.
#include "core/DialogResult.h"

#include <cstdint>

class CUnit;

class FEditUnitNumDlg {
public:
    virtual ~FEditUnitNumDlg() = default;
    // Offers the whole numbers from low to high.
    virtual DialogResult Display(const CUnit& unit, std::int16_t low, std::int16_t high) = 0;
    // The number chosen, one of those offered, after OK.
    virtual std::int16_t Value() const = 0;
};
