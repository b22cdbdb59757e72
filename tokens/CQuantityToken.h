#pragma once
// Counted pieces: one unit stands for a stack of identical pieces, its Data holds the count
// and its caption shows the module's multiplier prefix and the count. Every move marks the
// unit moved and the user can toggle the mark; a unit is edited, counted up and down, split
// into two units, and merged into another of the same token by dropping it there. Module
// definitions call this kind "Quantity".
#include "tokens/CTokenBase.h"

#include <utility>

class CTokenSteps;

class CQuantityToken final : public CTokenBase {
public:
    std::string Class() const override { return "CQuantityToken"; }
    // The count caption of "1".
    std::string DefaultCaption(const IGameContext* module) const override;
    std::string DefaultData() const override { return "1"; }
    // The move step, marking the unit moved.
    void HandleMove(CActionMgr& history, std::int32_t x, std::int32_t y, const std::shared_ptr<CUnit>& unit) override;
    bool SupportsMoveOnto() const override { return true; }
    // Merges the dragged stack into the target of the same token: the target takes the sum
    // (without an upper limit) and keeps its place and moved mark; the dragged unit goes.
    // One history entry.
    void HandleMoveOnto(CActionMgr& history, const std::shared_ptr<CUnit>& srcUnit,
                        const std::shared_ptr<CUnit>& destUnit) override;
    // Edit, add, subtract, the splits that the count allows, delete and the moved mark.
    void HandleRightClick(CActionMgr& history, const std::shared_ptr<CUnit>& unit) override;

private:
    // The amount of a split that asks the user.
    static constexpr std::int32_t kAskUser = -1;

    // Takes the amount off the unit into a new unit beside it, as one history entry.
    void SplitUnit(const CTokenSteps& steps, const CUnit& unit, std::int32_t amount) const;
    // Where a split places the new unit: one region to the right of the unit and one up,
    // kept on the map, then shifted by half a unit picture.
    std::pair<std::int32_t, std::int32_t> SplitPlace(const IGameContext& module, const CUnit& unit) const;
};
