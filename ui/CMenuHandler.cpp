/*
 * Binds click and open handlers to menu items and keeps each bound item, so the destructor can
 * clear both handlers on every one of them.
 */
#include "ui/CMenuHandler.h"

CMenuHandler::~CMenuHandler()
{
    for (const auto& item : bound_) {
        item->SetClickHandler(nullptr);
        item->SetOpenHandler(nullptr);
    }
}

std::shared_ptr<MenuItem> CMenuHandler::TakeItem(const CVector<MenuItem>& items, int position,
                                                 const std::string& caption, bool visible)
{
    auto item = items.Item(position);
    item->SetCaption(caption);
    item->SetVisible(visible);
    return item;
}

void CMenuHandler::OnClick(const std::shared_ptr<MenuItem>& item, std::function<void()> command)
{
    item->SetClickHandler(std::move(command));
    // Kept even when already listed; the destructor clears both handlers of each entry.
    bound_.push_back(item);
}

void CMenuHandler::OnOpen(const std::shared_ptr<MenuItem>& item, std::function<void()> refresh)
{
    item->SetOpenHandler(std::move(refresh));
    bound_.push_back(item);
}
