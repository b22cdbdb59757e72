#pragma once
// Moves a unit to a new place on its map and gives it a moved mark. Consecutive moves of
// one unit on one map merge into one entry: its Undo goes back to the place before the
// first of them, its Redo to the place of the last.
#include "actions/CActionBase.h"
#include "actions/CChainCount.h"

#include <cstdint>
#include <string>

class CActionMoveUnit final : public CActionBase {
public:
    std::string UnitId;
    // The new top-left corner, map pixels; rounded to whole pixels, a half to even.
    float DestX = 0;
    float DestY = 0;
    std::string MapId;
    bool Moved = false;

    std::string Caption() const override { return "Move Unit"; }
    void Execute() override;
    void Reverse() override;
    bool CanChain(const IAction& action) const override;
    void Chain(const IAction& action) override;

private:
    CChainCount chainCount_;
    std::int32_t oldX_ = 0;
    std::int32_t oldY_ = 0;
    bool oldMoved_ = false;
};
