#pragma once
// Takes the moved mark off the listed units of a map as one entry; Reverse marks exactly
// those units again. Its command lists the units that carry the mark when it is invoked.
#include "actions/CActionBase.h"

#include <string>
#include <vector>

class CActionRun;

class CActionResetAllMoved final : public CActionBase {
public:
    std::string MapId;

    // Lists one more unit to reset, by its id.
    void Add(const std::string& unitId) { unitIds_.push_back(unitId); }

    std::string Caption() const override { return "Reset Moved"; }
    // Shows the wait pointer while it runs.
    void Execute() override;
    void Reverse() override;

private:
    // Gives every listed unit the mark, counting one change (Execute) or taking it back.
    void MarkUnits(CActionRun& run, bool moved);

    std::vector<std::string> unitIds_;
};
