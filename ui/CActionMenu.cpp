/*
 * Builds the Action menu from its items and keeps it up to date. Constructor takes the items by
 * position and wires their handlers. Opening the menu refreshes Undo and Redo from the action
 * history and enables the module's commands only while the active map can be edited.
 * NotifyOfNewContext relabels and shows the command items for the new module, and NotifyOfNewGame
 * enables them by whether a game is open. Every loop over commands is bounded by
 * CustomActionCount, so a module with more commands than the two items shows only its first two.
 */
#include "ui/CActionMenu.h"

#include "actions/CActionMgr.h"
#include "actions/IAction.h"
#include "actions/IActionTool.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/IGameContext.h"

#include <algorithm>

namespace {

// A game is open and neither its active group nor that group's active map is frozen.
bool ActiveMapEditable()
{
    const auto game = GetApp()->Game();
    const auto group = game ? game->ActiveMapGroup() : nullptr;
    const auto map = group ? group->ActiveMap() : nullptr;
    // The map can only be non-null when the group is, so the group is dereferenced only after a
    // map was found; a missing game, group or map yields false.
    return map && !group->Frozen() && !map->Frozen();
}

} // namespace

void CActionMenu::Constructor(const CVector<MenuItem>& items)
{
    mwAction = TakeItem(items, 1, "&Action");
    mwUndo = TakeItem(items, 2, "Can't Undo");
    mwRedo = TakeItem(items, 3, "Can't Redo");
    separator_ = TakeItem(items, 4, "-", false);
    // Items 5 and 6 have no fixed caption; NotifyOfNewContext gives them the captions of the
    // module's commands.
    customItems_ = {items.Item(5), items.Item(6)};

    OnOpen(mwAction, [this] { Refresh(); });
    OnClick(mwUndo, [this] { Undo(); });
    OnClick(mwRedo, [this] { Redo(); });
    for (int index = 1; index <= static_cast<int>(customItems_.size()); ++index) {
        // Each handler captures its own 1-based index, so the first item runs command 1 and the
        // second runs command 2.
        OnClick(customItems_[index - 1], [this, index] { InvokeCustomAction(index); });
    }
}

void CActionMenu::NotifyOfNewContext()
{
    // Everything is hidden first, so a module with one command, or none, leaves nothing of the
    // previous module showing.
    separator_->SetVisible(false);
    for (const auto& item : customItems_) {
        item->SetVisible(false);
    }
    const int count = CustomActionCount();
    if (count == 0) {
        return;
    }
    separator_->SetVisible(true);
    const auto actions = GetApp()->Context()->CustomActions();
    const bool hasGame = GetApp()->Game() != nullptr;
    for (int index = 1; index <= count; ++index) {
        MenuItem& item = *customItems_[index - 1];
        item.SetCaption(actions->Item(index)->Caption());
        item.SetVisible(true);
        // This is enabled by the game alone; opening the menu narrows it to an editable active
        // map.
        item.SetEnabled(hasGame);
    }
}

void CActionMenu::NotifyOfNewGame()
{
    const bool hasGame = GetApp()->Game() != nullptr;
    for (int index = 1; index <= CustomActionCount(); ++index) {
        customItems_[index - 1]->SetEnabled(hasGame);
    }
}

void CActionMenu::Refresh() const
{
    const auto history = GetApp()->ActionMgr();
    ShowHistoryEntry(*mwUndo, history->NextUndoAction(), "Can't Undo", "&Undo ");
    ShowHistoryEntry(*mwRedo, history->NextRedoAction(), "Can't Redo", "&Redo ");
    const bool editable = ActiveMapEditable();
    for (int index = 1; index <= CustomActionCount(); ++index) {
        customItems_[index - 1]->SetEnabled(editable);
    }
}

void CActionMenu::ShowHistoryEntry(MenuItem& item, const std::shared_ptr<IAction>& action, const std::string& cannot,
                                   const std::string& verb)
{
    // An action captioned "Move" shows as "&Undo Move"; with no action the fixed cannot-caption
    // shows and the item is disabled.
    item.SetCaption(action ? verb + action->Caption() : cannot);
    item.SetEnabled(action != nullptr);
}

void CActionMenu::Undo() const
{
    const auto history = GetApp()->ActionMgr();
    // A click does nothing when the history holds no entry, whatever the item showed.
    if (history->NextUndoAction()) {
        history->Undo();
    }
}

void CActionMenu::Redo() const
{
    const auto history = GetApp()->ActionMgr();
    if (history->NextRedoAction()) {
        history->Redo();
    }
}

void CActionMenu::InvokeCustomAction(int index) const
{
    // The item may still show a command of a module that has gone since the menu opened.
    if (index <= CustomActionCount()) {
        GetApp()->Context()->CustomActions()->Item(index)->Invoke(*RootPart(&CZentavo::ActionMgr));
    }
}

int CActionMenu::CustomActionCount() const
{
    const auto context = GetApp()->Context();
    const auto actions = context ? context->CustomActions() : nullptr;
    // A module with three commands yields 2 and one with one command yields 1; no context or no
    // command list yields 0.
    return actions ? std::min(actions->Count(), static_cast<int>(customItems_.size())) : 0;
}
