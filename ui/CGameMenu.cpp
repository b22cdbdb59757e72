/*
 * Handles the Game menu: Game Properties, Add Map, Remove Map and Map Properties. Opening the menu
 * enables each command from EditableGroup, which yields the active map group only when a module
 * and a game are current, the group is not frozen and it has an active map. The properties
 * commands and Add Map go through a dialog and are handed to the action history as actions. Remove
 * Map instead changes the group directly after a confirmation, marks the game changed and clears
 * the history. Present turns a missing dialog into a reported error.
 */
#include "ui/CGameMenu.h"

#include "actions/CActionEditGame.h"
#include "actions/CActionEditMap.h"
#include "actions/CActionMgr.h"
#include "actions/CActionNewMap.h"
#include "actions/CActionNewMapGroup.h"
#include "core/CGameLimits.h"
#include "core/CGui.h"
#include "core/FGamePropsDlg.h"
#include "core/FMapPropsDlg.h"
#include "core/FNewMapDlg.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "platform/runtime/RuntimeError.h"
#include "ui/ProgramMessage.h"

#include <string>

namespace {

// Removal needs a map of the active group to show instead of the removed one.
constexpr int kFewestMapsToRemoveOne = 2;
// This is passed as the default-button position of the Yes/No question in RemoveMap.
constexpr int kNoButtonIsDefault = 2;

// The window holder gives an empty reference for a dialog that the program lacks: the
// command then fails with a report instead of ending the program.
template <class Dialog>
Dialog& Present(const std::shared_ptr<Dialog>& dialog, const char* member)
{
    if (!dialog) {
        throw RuntimeError(Errors::ObjectNotSet, std::string("CGameMenu.") + member, "the dialog is missing");
    }
    return *dialog;
}

// Hands the history a new action of the kind, named as the dialog says.
template <class Action, class Dialog>
void ExecuteNamed(const Dialog& dialog)
{
    // This serves any action type with Name and Remarks fields and any dialog with Name() and
    // Remarks(), so Game Properties, Add Map and a new map group share it.
    auto action = std::make_shared<Action>();
    action->Name = dialog.Name();
    action->Remarks = dialog.Remarks();
    GetApp()->ActionMgr()->Execute(action);
}

} // namespace

void CGameMenu::Constructor(const CVector<MenuItem>& items)
{
    mwGame = TakeItem(items, 1, "&Game");
    mwGameProps = TakeItem(items, 2, "Game &Properties...");
    TakeItem(items, 3, "-");
    mwAddMap = TakeItem(items, 4, "Can't Add Map");
    mwRemoveMap = TakeItem(items, 5, "Can't Remove Map");
    TakeItem(items, 6, "-");
    mwMapProps = TakeItem(items, 7, "&Map Properties...");

    OnOpen(mwGame, [this] { Refresh(); });
    OnClick(mwGameProps, [this] { GameProps(); });
    OnClick(mwAddMap, [this] { AddMap(); });
    OnClick(mwRemoveMap, [this] { RemoveMap(); });
    OnClick(mwMapProps, [this] { MapProps(); });
}

std::shared_ptr<CMapGroup> CGameMenu::EditableGroup()
{
    const auto app = GetApp();
    // Without a current module the game is not consulted, so every command is disabled even if a
    // game is set.
    const auto game = app->Context() ? app->Game() : nullptr;
    const auto group = game ? game->ActiveMapGroup() : nullptr;
    return group && !group->Frozen() && group->ActiveMap() ? group : nullptr;
}

void CGameMenu::Refresh() const
{
    const auto group = EditableGroup();
    mwGameProps->SetEnabled(group != nullptr);
    mwMapProps->SetEnabled(group != nullptr);

    // Adding is limited by the whole game's map count, not the group's: once that count reaches
    // CGameLimits::kMaxMapsAdded, the item reads "Can't Add Map".
    const bool canAdd = group && GetApp()->Game()->GetMapCount() < CGameLimits::kMaxMapsAdded;
    mwAddMap->SetCaption(canAdd ? "&Add Map..." : "Can't Add Map");
    mwAddMap->SetEnabled(canAdd);

    const bool canRemove = group && group->Maps().Count() >= kFewestMapsToRemoveOne;
    // For a group of 3 maps with "North" active, the item reads "&Remove 'North'"; a group of 1
    // map shows "Can't Remove Map".
    mwRemoveMap->SetCaption(canRemove ? "&Remove '" + group->ActiveMap()->Name() + "'" : "Can't Remove Map");
    mwRemoveMap->SetEnabled(canRemove);
}

void CGameMenu::GameProps() const
{
    FGamePropsDlg& dialog = Present(GetApp()->Gui()->GamePropsDlg(), "GameProps");
    if (dialog.Display() == DialogResult::Ok) {
        ExecuteNamed<CActionEditGame>(dialog);
    }
}

void CGameMenu::AddMap() const
{
    const auto group = EditableGroup();
    if (!group) {
        return;
    }
    FNewMapDlg& dialog = Present(GetApp()->Gui()->NewMapDlg(), "AddMap");
    if (dialog.Display() != DialogResult::Ok) {
        return;
    }
    // A group holding exactly kFullGroup maps gets a CActionNewMapGroup instead of a
    // CActionNewMap; any smaller count adds to the active group.
    if (group->Maps().Count() == CActionNewMapGroup::kFullGroup) {
        ExecuteNamed<CActionNewMapGroup>(dialog);
    } else {
        ExecuteNamed<CActionNewMap>(dialog);
    }
}

void CGameMenu::RemoveMap()
{
    const auto group = EditableGroup();
    // The same tests as in Refresh are repeated here, so the command does nothing without an
    // editable group or with a single map.
    if (!group || group->Maps().Count() < kFewestMapsToRemoveOne) {
        return;
    }
    const auto app = GetApp();
    CVector<CMap>& maps = group->Maps();
    const auto map = group->ActiveMap();
    // For maps at positions 1 to 4, removing map 3 picks map 2, and removing map 1 picks map 2.
    const int position = SearchById(maps, map->Id());
    // The map before it shows next; the second map when the first goes.
    const auto neighbour = maps.Item(position == 1 ? 2 : position - 1);
    if (ShowProgramMessage("Removal of '" + map->Name() + "' cannot be undone.\n\nDo you want to continue ?",
                           MessageBoxIcon::Question, MessageBoxButtons::YesNo,
                           kNoButtonIsDefault) != MessageBoxResult::Yes) {
        return;
    }
    const auto events = app->EventMgr();
    // The neighbour becomes active and the switch is announced before the map is removed, so the
    // deletion is announced while the group already shows another map.
    group->SwitchTo(neighbour);
    events->NotifyOfMapSwitch(map->Id(), neighbour->Id(), this);
    maps.RemoveItem(map);
    events->NotifyOfMapDelete(map->Id(), this);
    const auto game = app->Game();
    // Marks the game changed by adding one to its dirty count rather than setting a fixed value.
    game->SetDirty(game->Dirty() + 1);
    // Removal bypasses the history, which is emptied afterwards; this matches the prompt that the
    // removal cannot be undone.
    app->ActionMgr()->Clear();
}

void CGameMenu::MapProps() const
{
    const auto group = EditableGroup();
    if (!group) {
        return;
    }
    const auto map = group->ActiveMap();
    FMapPropsDlg& dialog = Present(GetApp()->Gui()->MapPropsDlg(), "MapProps");
    // The dialog is filled from the active map, which was taken before the dialog opened.
    if (dialog.Display(*map) != DialogResult::Ok) {
        return;
    }
    // This is built by hand instead of through ExecuteNamed because it also carries the map's id
    // and its frozen flag, taken from the dialog's Protected.
    auto action = std::make_shared<CActionEditMap>();
    action->Id = map->Id();
    action->Name = dialog.Name();
    action->Remarks = dialog.Remarks();
    action->Frozen = dialog.Protected();
    GetApp()->ActionMgr()->Execute(action);
}
