#pragma once
// The arrow tool: dropping it draws an arrow on the map whose two ends are small handle
// units of this token, without picture or label; dragging a handle moves its end, and the
// right-click menu of either handle deletes the whole arrow. Its custom text is the arrows'
// colour as decimal text. Module definitions call this kind "Arrow".
#include "tokens/CTokenBase.h"

class CArrowToken final : public CTokenBase {
public:
    std::string Class() const override { return "CArrowToken"; }
    std::string DefaultCaption(const IGameContext*) const override { return ""; }
    std::string DefaultData() const override { return ""; }
    // Handles are drawn without a picture.
    std::string UnitImage() const override { return ""; }
    // Handles keep their ids in saved games and copied maps: each names the other in Data.
    bool PersistId() const override { return true; }

    // A new arrow whose tail lies at (x, y).
    void HandleDrop(CActionMgr& history, std::int32_t x, std::int32_t y) override;
    // The handle to (x, y), and the arrow end it sits on with it. A handle whose Data is no
    // handle reference (a damaged game file) builds nothing.
    void HandleMove(CActionMgr& history, std::int32_t x, std::int32_t y, const std::shared_ptr<CUnit>& unit) override;
    // The menu with the one command "&Delete", which deletes the arrow and both handles.
    void HandleRightClick(CActionMgr& history, const std::shared_ptr<CUnit>& unit) override;

    // Whatever bounds it was built with, the click region is 8 x 8 pixels in the middle of
    // the unit image.
    std::int32_t RegionLeft() const override { return (ImageWidth() - kRegionSide) / 2; }
    std::int32_t RegionTop() const override { return (ImageHeight() - kRegionSide) / 2; }
    std::int32_t RegionWidth() const override { return kRegionSide; }
    std::int32_t RegionHeight() const override { return kRegionSide; }

private:
    static constexpr std::int32_t kRegionSide = 8;
};
