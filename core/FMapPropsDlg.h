#pragma once
// The modal dialog that edits the name, remarks and protection of a map. The windows
// implement it; tests answer it with a script.
#include "core/DialogResult.h"

#include <string>

class CMap;

class FMapPropsDlg {
public:
    virtual ~FMapPropsDlg() = default;
    // Shows the map's values; the map itself is not changed.
    virtual DialogResult Display(const CMap& map) = 0;
    // After OK the confirmed, trimmed values; "" and false after Cancel.
    virtual std::string Name() const = 0;
    virtual std::string Remarks() const = 0;
    virtual bool Protected() const = 0;
};
