#pragma once
// Deletes an arrow together with both its handles, named by the reference of either
// handle. Undo puts the three back at the end of the map's lists under their ids.
#include "actions/CActionBase.h"
#include "actions/CArrowParts.h"

#include <optional>
#include <string>

class CActionDeleteArrow final : public CActionBase {
public:
    // The handle reference of either handle.
    std::string Data;
    std::string MapId;

    std::string Caption() const override { return "Delete Arrow"; }
    // Finds the arrow by the ids of the reference on every run: the objects Undo put back
    // are not those of a map that was read back from its cache file meanwhile. A reference
    // that names no arrow on the map makes the action do nothing.
    void Execute() override;
    void Reverse() override;

private:
    // What the last Execute took off the map, for Reverse to put back.
    std::optional<CArrowParts> deleted_;
};
