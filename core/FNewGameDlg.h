#pragma once
// The modal dialog in which the user picks the game module of a new game from every module
// loaded at start-up. The windows implement it; tests answer it with a script.
#include "core/DialogResult.h"

#include <string>

class FNewGameDlg {
public:
    virtual ~FNewGameDlg() = default;
    // OK only with a loaded module chosen.
    virtual DialogResult Display() = 0;
    // The id of the module confirmed with OK; "" after Cancel.
    virtual std::string SelectedGameId() const = 0;
};
