#pragma once
// The module command "Clear All Arro&ws": removes every arrow of the active map, with its
// handles, as one undoable entry. On a map without arrows it does nothing at all.
#include "actions/IActionTool.h"

class CActToolClearArrows final : public IActionTool {
public:
    std::string Caption() const override { return "Clear All Arro&ws"; }
    void Invoke(CActionMgr& history) override;
};
