#pragma once
// Adds a map as Add Map does when the active group holds 149 maps: a new group takes over
// the maps after the 100th, the new map, a copy of the old group's last, is appended to it,
// and the new group is shown. It cannot be undone, so the history is cleared after it.
#include "actions/CActionBase.h"
#include "actions/CMapCopy.h"

#include <string>

class CActionNewMapGroup final : public CActionBase {
public:
    // Add Map on a group of this many maps opens a new group.
    static constexpr int kFullGroup = 149;
    // The maps an old group keeps.
    static constexpr int kMapsKept = 100;

    std::string Name;
    std::string Remarks;

    std::string Caption() const override { return "New Map"; }
    void Execute() override;
    void Reverse() override {}
    bool Reversable() const override { return false; }

private:
    std::string newMapId_;
    std::string newGroupId_;
    CMapCopy copy_;
};
