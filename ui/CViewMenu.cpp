/*
 * Wires the View menu's items to their commands and, each time the menu opens, sets their enabled,
 * checked and caption states from the current game; without a game the commands are disabled.
 * Choosing an archive item turns its list position into a group of the game. The game is switched
 * to that group and the event manager is told, with this menu named as the sender.
 */
#include "ui/CViewMenu.h"

#include "core/CGui.h"
#include "core/FMainMdi.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "ui/FFullScreenDlg.h"
#include "ui/FMapTextWin.h"

#include <string>

namespace {

constexpr int kArchiveItems = 9;

std::string ArchiveCaption(int number)
{
    return "&" + std::to_string(number) + ".";
}

// "&k.  'last'  to  'first'", the group's newest map first; a group of one map gives one
// name. The group holds at least one map.
std::string GroupCaption(int number, const CVector<CMap>& maps)
{
    std::string caption = ArchiveCaption(number) + "  '" + maps.Item(maps.Count())->Name() + "'";
    if (maps.Count() > 1) {
        caption += "  to  '" + maps.Item(1)->Name() + "'";
    }
    return caption;
}

std::shared_ptr<FMapTextWin> MapTextWindow()
{
    return GetApp()->Gui()->MainMdi()->MapTextWin();
}

} // namespace

void CViewMenu::Constructor(const CVector<MenuItem>& items)
{
    OnOpen(TakeItem(items, 1, "&View"), [this] { RefreshItems(); });
    mwMapText_ = TakeItem(items, 2, "&Map Text");
    OnClick(mwMapText_, [this] { ToggleMapText(); });
    TakeItem(items, 3, "-");
    mwFullScreen_ = TakeItem(items, 4, "&Full Screen...");
    OnClick(mwFullScreen_, [this] { ShowFullScreen(); });
    TakeItem(items, 5, "-");
    mwArchRoot_ = TakeItem(items, 6, "Archi&ve");
    archive_.AddItem(TakeItem(items, 7, "&Current"));
    TakeItem(items, 8, "-");
    // Archive item k is the menu's item 8 + k: after the View entry, Map Text, the separators,
    // Full Screen, the submenu and Current.
    for (int number = 1; number <= kArchiveItems; ++number) {
        archive_.AddItem(TakeItem(items, 8 + number, ArchiveCaption(number)));
    }
    for (int position = 1; position <= archive_.Count(); ++position) {
        // Each click carries the item's position in archive_, 1 for Current, which ArchiveChosen
        // turns into a group.
        OnClick(archive_.Item(position), [this, position] { ArchiveChosen(position); });
    }
}

void CViewMenu::RefreshItems() const
{
    const auto game = GetApp()->Game();
    const bool hasGame = game != nullptr;
    mwMapText_->SetEnabled(hasGame);
    mwFullScreen_->SetEnabled(hasGame);
    mwArchRoot_->SetEnabled(hasGame);
    archive_.Item(1)->SetEnabled(hasGame);
    if (!hasGame) {
        mwMapText_->SetChecked(false);
        for (int number = 1; number <= kArchiveItems; ++number) {
            archive_.Item(number + 1)->SetEnabled(false);
        }
        return;
    }
    mwMapText_->SetChecked(MapTextWindow()->Visible());

    const auto& groups = game->MapGroups();
    const int count = groups.Count();
    const int active = groups.IndexOf(game->ActiveMapGroup());
    archive_.Item(1)->SetChecked(false);
    for (int number = 1; number <= kArchiveItems; ++number) {
        const auto item = archive_.Item(number + 1);
        item->SetChecked(false);
        // Archive item k stands for the group k places before the newest: with 12 groups, item 1
        // is group 11 and item 9 is group 3. A group index below 1, or a group with no maps,
        // leaves the item disabled, captioned with its number only.
        const int group = count - number;
        const bool reachable = group >= 1 && groups.Item(group)->Maps().Count() > 0;
        item->SetEnabled(reachable);
        item->SetCaption(reachable ? GroupCaption(number, groups.Item(group)->Maps()) : ArchiveCaption(number) + "  ");
    }
    // Groups older than the ninth older one have no item, and none is checked for them.
    const int checked = count - active + 1;
    // Maps the active group back to its list position: with 12 groups, active group 12 checks
    // Current (1) and group 9 checks position 4. Active groups 1 and 2 give 12 and 11, past the
    // ten items, so nothing is checked; a non-positive index is skipped as well.
    if (active >= 1 && checked <= archive_.Count()) {
        archive_.Item(checked)->SetChecked(true);
    }
}

void CViewMenu::ToggleMapText() const
{
    const auto mapText = MapTextWindow();
    if (mapText->Visible()) {
        mapText->Hide();
    } else {
        mapText->Show();
    }
}

void CViewMenu::ShowFullScreen() const
{
    if (GetApp()->Game()) {
        GetApp()->Gui()->FullScreenDlg()->Display();
    }
}

void CViewMenu::ArchiveChosen(int listPosition)
{
    if (const auto game = GetApp()->Game()) {
        // Inverts the list position: with 12 groups, position 1 (Current) gives group 12 and
        // position 4 gives group 9.
        SwitchToGroup(game->MapGroups().Count() - listPosition + 1);
    }
}

void CViewMenu::SwitchToGroup(int position)
{
    const auto game = GetApp()->Game();
    const auto& groups = game->MapGroups();
    if (position < 1 || position == groups.IndexOf(game->ActiveMapGroup())) {
        return;
    }
    // The old group is taken before SwitchTo, since afterwards ActiveMapGroup names the new one,
    // and the event needs both ids.
    const auto oldGroup = game->ActiveMapGroup();
    const auto newGroup = groups.Item(position);
    game->SwitchTo(newGroup);
    GetApp()->EventMgr()->NotifyOfGroupSwitch(oldGroup->Id(), newGroup->Id(), this);
}
