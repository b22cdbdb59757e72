#pragma once
// The steps that the token kinds share: the active map, placing, moving, deleting and
// editing a unit. Each builds one action with the active map's id, read when it is built,
// and hands it to the history of the application root; a token never changes the model
// itself. What a step cannot find (no game, no active map, no history, no window) raises
// error 91 before anything is built.
#include "core/CGui.h"

#include <cstdint>
#include <memory>
#include <string>

class CActionAddUnit;
class CActionDeleteUnit;
class CActionEditUnit;
class CUnit;
class IAction;
class IToken;

class CTokenSteps {
public:
    // The id of the active map of the current game's active group.
    static std::string ActiveMapId();
    // Hands the action to the history, which runs and records it.
    static void Execute(const std::shared_ptr<IAction>& action);
    // A window of the window holder, by its getter (&CGui::EditUnitNumDlg).
    template <class Contract>
    static std::shared_ptr<Contract> Window(std::shared_ptr<Contract> (CGui::*getter)() const)
    {
        auto window = (Gui().*getter)();
        if (!window) {
            NotThere("CTokenSteps.Window", "The window is not there");
        }
        return window;
    }

    // A new id for an object of the game.
    static std::string NewId();

    // A new unit of the token at (x, y), labelled with its default caption and data.
    static std::shared_ptr<CActionAddUnit> PlaceAction(const IToken& token, std::int32_t x, std::int32_t y);
    static void Place(const IToken& token, std::int32_t x, std::int32_t y);
    // The unit to (x, y), its moved mark set to moved.
    static void Move(const CUnit& unit, std::int32_t x, std::int32_t y, bool moved);
    static std::shared_ptr<CActionDeleteUnit> DeleteAction(const std::shared_ptr<CUnit>& unit);
    static void Delete(const std::shared_ptr<CUnit>& unit);
    // Sets the unit's Data, Caption and moved mark.
    static std::shared_ptr<CActionEditUnit> EditAction(const std::string& unitId, const std::string& newData,
                                                       const std::string& newCaption, bool newMoved);
    static void Edit(const CUnit& unit, const std::string& newData, const std::string& newCaption, bool newMoved);

private:
    static const CGui& Gui();
    [[noreturn]] static void NotThere(const char* source, const char* description);
};
