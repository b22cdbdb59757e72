#pragma once
// The View menu: shows and hides the map text window, opens the full-screen view, and its
// Archive submenu makes an older map group of the game the active one again. Switching
// groups only changes what is shown: it is no edit, so nothing is recorded for undo and
// the count of unsaved changes stays. The menu works its items out each time it opens.
#include "ui/CMenuHandler.h"

class CViewMenu final : public CMenuHandler {
public:
    // Items: the menu, Map Text, -, Full Screen, -, the Archive submenu, Current, - and the
    // nine archive items.
    void Constructor(const CVector<MenuItem>& items) override;

private:
    void RefreshItems() const;
    void ToggleMapText() const;
    void ShowFullScreen() const;
    // The archive item at the list position was chosen: 1 is Current, k + 1 archive item k.
    void ArchiveChosen(int listPosition);
    // Makes the group at the 1-based position of the game's groups the active one.
    void SwitchToGroup(int position);

    std::shared_ptr<MenuItem> mwMapText_;
    std::shared_ptr<MenuItem> mwFullScreen_;
    std::shared_ptr<MenuItem> mwArchRoot_;
    // Current, then archive items 1 to 9: of G groups, list position p stands for group
    // G - p + 1, so the items reach the ten newest groups.
    CVector<MenuItem> archive_;
};
