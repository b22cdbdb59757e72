#pragma once
// Places a new arrow: the arrow itself and its two handle units, the tail end at the drop
// point and the head 35 pixels from it on each axis, towards the centre of the map. Undo
// takes the three away; Redo brings them back under the same ids.
#include "actions/CActionBase.h"

#include <cstdint>
#include <string>

class CActionAddArrow final : public CActionBase {
public:
    // The arrow token that was dropped, and the tail end in map pixels.
    std::string TokenId;
    std::int32_t LocationX = 0;
    std::int32_t LocationY = 0;
    std::string MapId;

    std::string Caption() const override { return "Place New Arrow"; }
    void Execute() override;
    void Reverse() override;

private:
    // Made by the first Execute and kept for every Redo.
    std::string tailId_;
    std::string headId_;
    std::string arrowId_;
};
