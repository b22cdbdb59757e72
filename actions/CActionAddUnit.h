#pragma once
// Places a new unit of a token on a map; Reverse takes it off again. The unit's id is made
// on the first Execute (unless the creator set one) and kept, so that a Redo brings the
// unit back under the same id, with the token's default caption and data.
#include "actions/CActionBase.h"

#include <cstdint>
#include <string>

class CActionAddUnit final : public CActionBase {
public:
    std::string TokenId;
    // The new unit's top-left corner, map pixels.
    std::int32_t LocationX = 0;
    std::int32_t LocationY = 0;
    std::string MapId;
    std::string AddedUnitId;

    std::string Caption() const override { return "Place New Unit"; }
    void Execute() override;
    void Reverse() override;
};
