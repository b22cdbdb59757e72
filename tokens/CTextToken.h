#pragma once
// Labelled pieces: a unit's caption is a free text the user writes, and its Data an optional
// longer text, the extended text. New units take the token's custom text as their label,
// or its caption when the custom text is empty. Placed, moved (which clears the moved mark)
// and deleted like image units; never merged or split. Module definitions call this kind
// "Text".
#include "tokens/CTokenBase.h"

class CTokenSteps;

class CTextToken final : public CTokenBase {
public:
    std::string Class() const override { return "CTextToken"; }
    std::string DefaultCaption(const IGameContext* module) const override;
    std::string DefaultData() const override { return ""; }
    // "&Edit", a separator and "&Delete".
    void HandleRightClick(CActionMgr& history, const std::shared_ptr<CUnit>& unit) override;

private:
    // Asks the text dialog for the new label and extended text; a cancelled dialog changes
    // nothing.
    static void EditUnit(const CTokenSteps& steps, const CUnit& unit);
};
