#include "tokens/CUnitCount.h"

#include "actions/CActionEditUnit.h"
#include "core/FEditUnitNumDlg.h"
#include "core/MMain.h"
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

std::string CUnitCount::Caption(const std::string& data)
{
    const auto app = GetApp();
    const auto context = app ? app->Context() : nullptr;
    return (context ? context->MultiplierPrefix() : "x") + data;
}

std::int32_t CUnitCount::Add(std::int32_t value, std::int32_t amount)
{
    using Limits = std::numeric_limits<std::int32_t>;
    const std::int64_t sum = std::int64_t{value} + amount;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(sum, Limits::min(), Limits::max()));
}

std::shared_ptr<CActionEditUnit> CUnitCount::SetAction(const std::string& unitId, std::int32_t count, bool moved)
{
    const std::string data = std::to_string(count);
    return CTokenSteps::EditAction(unitId, data, Caption(data), moved);
}

void CUnitCount::AddTo(const CUnit& unit, std::int32_t amount)
{
    CTokenSteps::Execute(SetAction(unit.Id(), Add(Read(unit.Data()), amount), unit.HasMoved()));
}

void CUnitCount::Edit(const CUnit& unit, std::int16_t low)
{
    const auto dialog = CTokenSteps::Window(&CGui::EditUnitNumDlg);
    if (dialog->Display(unit, low, kMaximum) == DialogResult::Ok) {
        CTokenSteps::Execute(SetAction(unit.Id(), dialog->Value(), unit.HasMoved()));
    }
}
