#pragma once
// What most actions answer alike: they never take a newer action into themselves and can be
// undone. An action derives from it and overrides only where it differs.
#include "actions/IAction.h"

class CActionBase : public IAction {
public:
    bool CanChain(const IAction&) const override { return false; }
    void Chain(const IAction&) override {}
    bool Reversable() const override { return true; }
};
