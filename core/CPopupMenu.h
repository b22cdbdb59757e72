#pragma once
// The shared right-click menu of the main window: up to 15 commands, each a caption and a
// context word of the caller's choosing, shown at the mouse; afterwards it tells which
// command the user chose. The first item always shows, so the menu never opens empty.
#include <array>
#include <memory>
#include <string>

class ContextMenu;

class CPopupMenu {
public:
    static constexpr int kMaxItems = 15;

    // The menu shows itself through the platform's popup menu service.
    explicit CPopupMenu(std::shared_ptr<ContextMenu> menu);
    CPopupMenu(const CPopupMenu&) = delete;
    CPopupMenu& operator=(const CPopupMenu&) = delete;

    // Empties the menu and forgets the last choice.
    void Clear();
    // Fills the next item ("-" is a separator). Calls beyond the fifteenth only count: their
    // commands are neither shown nor chosen.
    void Add(const std::string& caption, const std::string& context);
    // Shows the menu and returns after it has closed. A menu closed without a choice keeps
    // the choice made before, until the next Clear.
    void Show();

    // The number of Add calls since the last Clear.
    int ItemCount() const { return itemCount_; }
    // The 1-based number of the item chosen since the last Clear, 0 when none.
    int SelectedItem() const { return selectedItem_; }
    // The context of the chosen item; "" when no item from 1 to the count was chosen.
    std::string SelectedItemContext() const;

private:
    struct Item {
        std::string caption;
        std::string context;
    };

    std::shared_ptr<ContextMenu> menu_;
    std::array<Item, kMaxItems> items_;
    int itemCount_ = 0;
    int selectedItem_ = 0;
};
