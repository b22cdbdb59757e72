/*
 * Reads a unit's count from its Data and builds the edits that change it. Every change, whether
 * from the menu's add and subtract items or from the dialog, ends in one edit from SetAction,
 * which writes Data and the caption from the same text.
 */
#include "tokens/CUnitCount.h"

#include "actions/CActionEditUnit.h"
#include "core/FEditUnitNumDlg.h"
#include "core/ModuleDefinitionValues.h"
#include "model/CUnit.h"
#include "model/IGameContext.h"
#include "tokens/CTokenSteps.h"

#include <algorithm>
#include <limits>

std::int32_t CUnitCount::Read(const std::string& data)
{
    return ModuleDefinitionValues::WholeNumber(data);
}

std::string CUnitCount::Caption(const IGameContext* module, const std::string& data)
{
    // With the prefix "x", Data of "12" gives the caption "x12".
    return (module != nullptr ? module->MultiplierPrefix() : "x") + data;
}

std::int32_t CUnitCount::Add(std::int32_t value, std::int32_t amount)
{
    using Limits = std::numeric_limits<std::int32_t>;
    // For example, 2147483647 plus 1 is held at 2147483647 instead of wrapping to a negative
    // number.
    const std::int64_t sum = std::int64_t{value} + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
}

std::shared_ptr<CActionEditUnit> CUnitCount::SetAction(const CTokenSteps& steps, const std::string& unitId,
                                                       std::int32_t count, bool moved)
{
    const std::string data = std::to_string(count);
    return steps.EditAction(unitId, data, Caption(steps.Context().module.get(), data), moved);
}

void CUnitCount::AddTo(const CTokenSteps& steps, const CUnit& unit, std::int32_t amount)
{
    // Unreadable Data counts as 0, so ADD_1 on it gives 1.
    steps.Execute(SetAction(steps, unit.Id(), Add(Read(unit.Data()), amount), unit.HasMoved()));
}

void CUnitCount::Edit(const CTokenSteps& steps, const CUnit& unit, std::int16_t low)
{
    const auto dialog = steps.Window(&CGui::EditUnitNumDlg);
    // Only Ok writes the value; the dialog is given the range from low to 200.
    if (dialog->Display(unit, low, kMaximum) == DialogResult::Ok) {
        steps.Execute(SetAction(steps, unit.Id(), dialog->Value(), unit.HasMoved()));
    }
}

bool CUnitCount::RunMenuChoice(const CTokenSteps& steps, const std::shared_ptr<CUnit>& unit, const std::string& chosen,
                               std::int16_t low)
{
    if (chosen == "EDIT") {
        Edit(steps, *unit, low);
    } else if (chosen == "ADD_1") {
        AddTo(steps, *unit, 1);
    } else if (chosen == "SUB_1") {
        AddTo(steps, *unit, -1);
    } else if (chosen == "DELETE") {
        steps.Delete(unit);
    } else {
        // Any other choice, including "" from a menu closed without a pick, is left for the
        // caller's own items.
        return false;
    }
    return true;
}
