#pragma once
// Sets a map's name, remarks and protection (the Map Properties command); Undo gives the
// map its old ones back, showing the map first.
#include "actions/CActionBase.h"

#include <string>

class CActionEditMap final : public CActionBase {
public:
    std::string Name;
    std::string Remarks;
    // The map to change.
    std::string Id;
    // Protected: the board refuses edits on the map.
    bool Frozen = false;

    std::string Caption() const override { return "Edit Map Properties"; }
    void Execute() override;
    void Reverse() override;

private:
    std::string oldName_;
    std::string oldRemarks_;
    bool oldFrozen_ = false;
};
