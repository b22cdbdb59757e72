#pragma once
// Pieces that are only a picture: units without label or data, placed, moved (which clears
// their moved mark) and deleted, nothing else. Module definitions call this kind "Image".
#include "tokens/CTokenBase.h"

class CEmptyToken final : public CTokenBase {
public:
    std::string Class() const override { return "CEmptyToken"; }
    std::string DefaultCaption(const IGameContext*) const override { return ""; }
    std::string DefaultData() const override { return ""; }
    // The menu with the one command "&Delete".
    void HandleRightClick(CActionMgr& history, const std::shared_ptr<CUnit>& unit) override;
};
