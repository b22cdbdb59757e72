#pragma once
// The modal dialog that edits the label and the extended text of a text unit. It refuses
// a blank label. The windows implement it; tests answer it with a script.
#include "core/DialogResult.h"

#include <string>

class CUnit;

class FEditUnitTextDlg {
public:
    virtual ~FEditUnitTextDlg() = default;
    // Shows the unit's label and extended text.
    virtual DialogResult Display(const CUnit& unit) = 0;
    // After OK: the new caption, trimmed, ending in the extended-text marker when Extended
    // is not empty.
    virtual std::string Text() const = 0;
    // After OK: the new extended text (the unit's Data), trimmed.
    virtual std::string Extended() const = 0;
};
