#pragma once
// The module command "Reset &Moved": takes the moved mark off every unit of the active map
// that carries one, as one undoable entry. With no unit marked it does nothing at all.
#include "actions/IActionTool.h"

class CActToolResetMoved final : public IActionTool {
public:
    std::string Caption() const override { return "Reset &Moved"; }
    void Invoke(CActionMgr& history) override;
};
