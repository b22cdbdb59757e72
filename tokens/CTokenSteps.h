#pragma once
// The steps that the token kinds share: the active map, placing, moving, deleting and
// editing a unit. Each builds one action with the active map's id, read when it is built,
// and hands it to the history of the application root; a token never changes the model
// itself. What a step cannot find (no game, no active map, no history, no window) raises
// error 91 before anything is built.
#include "core/CGui.h"
#include "core/MMain.h"

#include <cstdint>
#include <memory>
#include <string>

class CActionAddUnit;
class CActionDeleteUnit;
class CActionEditUnit;
class CActionMoveUnit;
class CUnit;
class IAction;
class IToken;

class CTokenSteps {
public:
    // What the running root holds, by its getter (&CZentavo::Context).
    template <class Part>
    static std::shared_ptr<Part> Root(std::shared_ptr<Part> (CZentavo::*getter)() const)
    {
        const auto app = GetApp();
        auto part = app ? ((*app).*getter)() : nullptr;
        if (!part) {
            NotSet("CTokenSteps.Root");
        }
        return part;
    }
    // A window of the window holder, by its getter (&CGui::EditUnitNumDlg).
    template <class Contract>
    static std::shared_ptr<Contract> Window(std::shared_ptr<Contract> (CGui::*getter)() const)
    {
        auto window = ((*Root(&CZentavo::Gui)).*getter)();
        if (!window) {
            NotSet("CTokenSteps.Window");
        }
        return window;
    }

    // The id of the active map of the current game's active group.
    static std::string ActiveMapId();
    // Hands the action to the history, which runs and records it.
    static void Execute(const std::shared_ptr<IAction>& action);

    // A new unit of the token at (x, y), labelled with its default caption and data.
    static std::shared_ptr<CActionAddUnit> PlaceAction(const IToken& token, std::int32_t x, std::int32_t y);
    static void Place(const IToken& token, std::int32_t x, std::int32_t y);
    // The unit to (x, y), its moved mark set to moved.
    static std::shared_ptr<CActionMoveUnit> MoveAction(const std::string& unitId, std::int32_t x, std::int32_t y,
                                                       bool moved);
    static void Move(const CUnit& unit, std::int32_t x, std::int32_t y, bool moved);
    static std::shared_ptr<CActionDeleteUnit> DeleteAction(const std::shared_ptr<CUnit>& unit);
    static void Delete(const std::shared_ptr<CUnit>& unit);
    // Sets the unit's Data, Caption and moved mark.
    static std::shared_ptr<CActionEditUnit> EditAction(const std::string& unitId, const std::string& newData,
                                                       const std::string& newCaption, bool newMoved);
    static void Edit(const CUnit& unit, const std::string& newData, const std::string& newCaption, bool newMoved);

private:
    [[noreturn]] static void NotSet(const char* source);
};
