#pragma once
// The steps that the token kinds share: the active map, placing, moving, deleting and
// editing a unit. Each builds one action with the active map's id, read when it is built,
// and hands it to the history that the gesture came with; a token never changes the model
// itself. The rest of what a step needs (the game, the windows, the ids, the module) comes
// from the context of that history. What a step cannot find (no game, no active map, no
// window) raises error 91 before anything is built.
#include "actions/CActionContext.h"
#include "core/CGui.h"
#include "platform/runtime/RuntimeError.h"

#include <cstdint>
#include <memory>
#include <string>

class CActionAddUnit;
class CActionDeleteUnit;
class CActionEditUnit;
class CActionMgr;
class CActionMoveUnit;
class CUnit;
class IAction;
class IToken;

class CTokenSteps {
public:
    explicit CTokenSteps(CActionMgr& history);

    const CActionContext& Context() const { return context_; }
    // A window of the window holder, by its getter (&CGui::EditUnitNumDlg).
    template <class Contract>
    std::shared_ptr<Contract> Window(std::shared_ptr<Contract> (CGui::*getter)() const) const
    {
        auto window = context_.windows ? ((*context_.windows).*getter)() : nullptr;
        if (!window) {
            throw RuntimeError(Errors::ObjectNotSet, "CTokenSteps.Window");
        }
        return window;
    }
    // The current module.
    const IGameContext& Module() const;
    // A new id, for a unit that later steps of the same edit name before it exists.
    std::string NewId() const;

    // The id of the active map of the current game's active group.
    std::string ActiveMapId() const;
    // Hands the action to the history, which runs and records it.
    void Execute(const std::shared_ptr<IAction>& action) const;

    // A new unit of the token at (x, y), labelled with its default caption and data.
    std::shared_ptr<CActionAddUnit> PlaceAction(const IToken& token, std::int32_t x, std::int32_t y) const;
    void Place(const IToken& token, std::int32_t x, std::int32_t y) const;
    // The unit to (x, y), its moved mark set to moved.
    std::shared_ptr<CActionMoveUnit> MoveAction(const std::string& unitId, std::int32_t x, std::int32_t y,
                                                bool moved) const;
    void Move(const CUnit& unit, std::int32_t x, std::int32_t y, bool moved) const;
    std::shared_ptr<CActionDeleteUnit> DeleteAction(const std::shared_ptr<CUnit>& unit) const;
    void Delete(const std::shared_ptr<CUnit>& unit) const;
    // Sets the unit's Data, Caption and moved mark.
    std::shared_ptr<CActionEditUnit> EditAction(const std::string& unitId, const std::string& newData,
                                                const std::string& newCaption, bool newMoved) const;
    void Edit(const CUnit& unit, const std::string& newData, const std::string& newCaption, bool newMoved) const;

private:
    CActionMgr& history_;
    CActionContext context_;
};
