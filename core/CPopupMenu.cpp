/*
 * Keeps up to fifteen caption and context pairs, hands the captions to the platform menu and
 * records the number that was clicked.
 */
#include "core/CPopupMenu.h"

#include "platform/dialogs/ContextMenu.h"

#include <algorithm>
#include <limits>
#include <vector>

CPopupMenu::CPopupMenu(std::shared_ptr<ContextMenu> menu) : menu_(std::move(menu))
{
}

void CPopupMenu::Clear()
{
    selectedItem_ = 0;
    itemCount_ = 0;
    items_.fill(Item{});
}

void CPopupMenu::Add(const std::string& caption, const std::string& context)
{
    if (itemCount_ < kMaxItems) {
        items_[static_cast<std::size_t>(itemCount_)] = Item{caption, context};
    }
    // The count stops at the int maximum instead of wrapping.
    if (itemCount_ < std::numeric_limits<int>::max()) {
        ++itemCount_;
    }
}

void CPopupMenu::Show()
{
    // The items filled since the last Clear; the first one shows even when nothing was added.
    const int shown = std::clamp(itemCount_, 1, kMaxItems);
    std::vector<std::string> captions;
    for (int i = 0; i < shown; ++i) {
        captions.push_back(items_[static_cast<std::size_t>(i)].caption);
    }
    const int clicked = menu_->Show(captions);
    // Only a number among the shown items replaces the choice; any other result leaves the choice
    // as it was.
    if (clicked >= 1 && clicked <= shown) {
        selectedItem_ = clicked;
    }
}

std::string CPopupMenu::SelectedItemContext() const
{
    // The choice is checked against the count, not the items shown. With no Add since Clear,
    // clicking the lone item gives 1, which exceeds the count of 0, so the result is "".
    if (selectedItem_ < 1 || selectedItem_ > itemCount_) {
        return "";
    }
    return items_[static_cast<std::size_t>(selectedItem_ - 1)].context;
}
