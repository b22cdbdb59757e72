#pragma once
// Clears every arrow of a map, with both handles of each, as one history entry: the module
// command "Clear All Arrows" makes it. Undo brings every arrow back under its ids; a Redo
// looks for the arrows afresh.
#include "actions/CActionBase.h"
#include "actions/CArrowParts.h"

#include <string>
#include <vector>

class CActionClearArrows final : public CActionBase {
public:
    std::string MapId;

    std::string Caption() const override { return "Clear All Arrows"; }
    // One arrow is deleted for each head handle of the map, in unit order, and each arrow
    // once; a head handle whose reference names no arrow with both handles is passed over.
    // Every deleted arrow counts as a change and the clear as one more. The board redraws
    // once, at the end.
    void Execute() override;
    void Reverse() override;

private:
    // The arrows the last Execute deleted, in their order.
    std::vector<CArrowParts> deleted_;
};
