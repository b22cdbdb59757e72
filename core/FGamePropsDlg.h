#pragma once
// The modal dialog that edits the name and remarks of the current game. The windows
// implement it; tests answer it with a script.
#include "core/DialogResult.h"

#include <string>

class FGamePropsDlg {
public:
    virtual ~FGamePropsDlg() = default;
    // Shows the current game's values; the game itself is not changed.
    virtual DialogResult Display() = 0;
    // After OK the confirmed, trimmed values; "" after Cancel.
    virtual std::string Name() const = 0;
    virtual std::string Remarks() const = 0;
};
