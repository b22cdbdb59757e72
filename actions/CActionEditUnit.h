#pragma once
// Gives a unit a new caption, data and moved mark. Consecutive edits of one unit on one
// map (adding to a stack again and again) merge into one entry: its Undo restores the
// values before the first of them, its Redo applies the last.
#include "actions/CActionBase.h"
#include "actions/CChainCount.h"

#include <string>

class CActionEditUnit final : public CActionBase {
public:
    std::string MapId;
    std::string UnitId;
    // All three are set by the creator, the unchanged ones copied from the unit.
    std::string NewCaption;
    std::string NewData;
    bool NewMoved = false;

    std::string Caption() const override { return "Edit Unit"; }
    void Execute() override;
    void Reverse() override;
    bool CanChain(const IAction& action) const override;
    void Chain(const IAction& action) override;

private:
    CChainCount chainCount_;
    std::string oldCaption_;
    std::string oldData_;
    bool oldMoved_ = false;
};
