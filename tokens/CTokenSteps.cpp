#include "tokens/CTokenSteps.h"

#include "actions/CActionAddUnit.h"
#include "actions/CActionDeleteUnit.h"
#include "actions/CActionEditUnit.h"
#include "actions/CActionMgr.h"
#include "actions/CActionMoveUnit.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CUnit.h"
#include "model/IToken.h"
#include "platform/RuntimeError.h"

void CTokenSteps::NotSet(const char* source)
{
    throw RuntimeError(Errors::ObjectNotSet, source);
}

std::string CTokenSteps::ActiveMapId()
{
    const auto group = Root(&CZentavo::Game)->ActiveMapGroup();
    const auto map = group ? group->ActiveMap() : nullptr;
    if (!map) {
        NotSet("CTokenSteps.ActiveMapId");
    }
    return map->Id();
}

void CTokenSteps::Execute(const std::shared_ptr<IAction>& action)
{
    Root(&CZentavo::ActionMgr)->Execute(action);
}

std::shared_ptr<CActionAddUnit> CTokenSteps::PlaceAction(const IToken& token, std::int32_t x, std::int32_t y)
{
    auto action = std::make_shared<CActionAddUnit>();
    action->MapId = ActiveMapId();
    action->TokenId = token.Id();
    action->LocationX = x;
    action->LocationY = y;
    return action;
}

void CTokenSteps::Place(const IToken& token, std::int32_t x, std::int32_t y)
{
    Execute(PlaceAction(token, x, y));
}

std::shared_ptr<CActionMoveUnit> CTokenSteps::MoveAction(const std::string& unitId, std::int32_t x, std::int32_t y,
                                                         bool moved)
{
    auto action = std::make_shared<CActionMoveUnit>();
    action->MapId = ActiveMapId();
    action->DestX = static_cast<float>(x);
    action->DestY = static_cast<float>(y);
    action->UnitId = unitId;
    action->Moved = moved;
    return action;
}

void CTokenSteps::Move(const CUnit& unit, std::int32_t x, std::int32_t y, bool moved)
{
    Execute(MoveAction(unit.Id(), x, y, moved));
}

std::shared_ptr<CActionDeleteUnit> CTokenSteps::DeleteAction(const std::shared_ptr<CUnit>& unit)
{
    auto action = std::make_shared<CActionDeleteUnit>();
    action->MapId = ActiveMapId();
    action->Unit = unit;
    return action;
}

void CTokenSteps::Delete(const std::shared_ptr<CUnit>& unit)
{
    Execute(DeleteAction(unit));
}

std::shared_ptr<CActionEditUnit> CTokenSteps::EditAction(const std::string& unitId, const std::string& newData,
                                                         const std::string& newCaption, bool newMoved)
{
    auto action = std::make_shared<CActionEditUnit>();
    action->MapId = ActiveMapId();
    action->UnitId = unitId;
    action->NewData = newData;
    action->NewCaption = newCaption;
    action->NewMoved = newMoved;
    return action;
}

void CTokenSteps::Edit(const CUnit& unit, const std::string& newData, const std::string& newCaption, bool newMoved)
{
    Execute(EditAction(unit.Id(), newData, newCaption, newMoved));
}
