#pragma once
// Takes a unit off its map; Reverse puts it back, with the values it had when it was taken
// off, at the end of the map's unit list.
//
// The unit is found by its id at every Execute, and the one found is kept for Reverse: a
// map read back from its cache file, or a Redo of the unit's placement, holds another
// object for the same unit than the one the action was built with.
#include "actions/CActionBase.h"

#include <memory>
#include <string>

class CUnit;

class CActionDeleteUnit final : public CActionBase {
public:
    std::shared_ptr<CUnit> Unit;
    std::string MapId;

    std::string Caption() const override { return "Delete Unit"; }
    void Execute() override;
    void Reverse() override;
};
