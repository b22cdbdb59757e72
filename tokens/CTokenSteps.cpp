/*
 * Builds and runs the undoable unit actions behind token gestures. The constructor copies the
 * history's context once, and the module, id maker, game and window holder all come from that
 * copy, while each action goes back to the same history. Every builder reads the active map's id
 * first, and each short method builds its action and executes it in one call.
 */
#include "tokens/CTokenSteps.h"

#include "actions/CActionAddUnit.h"
#include "actions/CActionDeleteUnit.h"
#include "actions/CActionEditUnit.h"
#include "actions/CActionMgr.h"
#include "actions/CActionMoveUnit.h"
#include "core/CIdMaker.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CUnit.h"
#include "model/IGameContext.h"
#include "model/IToken.h"

CTokenSteps::CTokenSteps(CActionMgr& history) : history_(history), context_(history.Context())
{
}

const IGameContext& CTokenSteps::Module() const
{
    // A missing module raises error 91 rather than returning a null reference.
    if (!context_.module) {
        throw RuntimeError(Errors::ObjectNotSet, "CTokenSteps.Module");
    }
    return *context_.module;
}

std::string CTokenSteps::NewId() const
{
    if (!context_.ids) {
        throw RuntimeError(Errors::ObjectNotSet, "CTokenSteps.NewId");
    }
    return context_.ids->GenerateId();
}

std::string CTokenSteps::ActiveMapId() const
{
    // A null game, active group or active map all end in the same error.
    const auto group = context_.game ? context_.game->ActiveMapGroup() : nullptr;
    const auto map = group ? group->ActiveMap() : nullptr;
    if (!map) {
        throw RuntimeError(Errors::ObjectNotSet, "CTokenSteps.ActiveMapId");
    }
    return map->Id();
}

void CTokenSteps::Execute(const std::shared_ptr<IAction>& action) const
{
    history_.Execute(action);
}

std::shared_ptr<CActionAddUnit> CTokenSteps::PlaceAction(const IToken& token, std::int32_t x, std::int32_t y) const
{
    auto action = std::make_shared<CActionAddUnit>();
    // The map is read when the action is built, so the unit lands on the map that is active at
    // that moment.
    action->MapId = ActiveMapId();
    action->TokenId = token.Id();
    action->LocationX = x;
    action->LocationY = y;
    return action;
}

void CTokenSteps::Place(const IToken& token, std::int32_t x, std::int32_t y) const
{
    Execute(PlaceAction(token, x, y));
}

std::shared_ptr<CActionMoveUnit> CTokenSteps::MoveAction(const std::string& unitId, std::int32_t x, std::int32_t y,
                                                         bool moved) const
{
    auto action = std::make_shared<CActionMoveUnit>();
    action->MapId = ActiveMapId();
    // The move action holds float coordinates, so the whole-number position is converted here.
    action->DestX = static_cast<float>(x);
    action->DestY = static_cast<float>(y);
    action->UnitId = unitId;
    action->Moved = moved;
    return action;
}

void CTokenSteps::Move(const CUnit& unit, std::int32_t x, std::int32_t y, bool moved) const
{
    Execute(MoveAction(unit.Id(), x, y, moved));
}

std::shared_ptr<CActionDeleteUnit> CTokenSteps::DeleteAction(const std::shared_ptr<CUnit>& unit) const
{
    auto action = std::make_shared<CActionDeleteUnit>();
    action->MapId = ActiveMapId();
    // The action keeps the unit object itself, not only its id.
    action->Unit = unit;
    return action;
}

void CTokenSteps::Delete(const std::shared_ptr<CUnit>& unit) const
{
    Execute(DeleteAction(unit));
}

std::shared_ptr<CActionEditUnit> CTokenSteps::EditAction(const std::string& unitId, const std::string& newData,
                                                         const std::string& newCaption, bool newMoved) const
{
    auto action = std::make_shared<CActionEditUnit>();
    action->MapId = ActiveMapId();
    action->UnitId = unitId;
    // All three values are written, so a caller that changes one passes the others as they stand,
    // as the text and counted edits do with the moved mark.
    action->NewData = newData;
    action->NewCaption = newCaption;
    action->NewMoved = newMoved;
    return action;
}

void CTokenSteps::Edit(const CUnit& unit, const std::string& newData, const std::string& newCaption,
                       bool newMoved) const
{
    Execute(EditAction(unit.Id(), newData, newCaption, newMoved));
}
