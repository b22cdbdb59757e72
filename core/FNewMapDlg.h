#pragma once
// The modal dialog that asks for the name and remarks of a map about to be added. The
// windows implement it; tests answer it with a script.
#include "core/DialogResult.h"

#include <string>

class FNewMapDlg {
public:
    virtual ~FNewMapDlg() = default;
    virtual DialogResult Display() = 0;
    // After OK the confirmed, trimmed values; "" after Cancel.
    virtual std::string Name() const = 0;
    virtual std::string Remarks() const = 0;
};
