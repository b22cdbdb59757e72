#pragma once
// Adds a map to the active group as a copy of the group's last map and shows it (Add Map
// while the group holds other than 149 maps). Undo takes the map away again; Redo makes it
// anew under the same ids.
#include "actions/CActionBase.h"
#include "actions/CMapCopy.h"

#include <string>

class CActionNewMap final : public CActionBase {
public:
    std::string Name;
    std::string Remarks;

    std::string Caption() const override { return "New Map"; }
    void Execute() override;
    void Reverse() override;

private:
    // Fixed by the first Execute. Undo and Redo find the group and the copied map by them,
    // showing the group first when the archive has shown another meanwhile.
    std::string newMapId_;
    std::string groupId_;
    std::string sourceMapId_;
    CMapCopy copy_;
};
