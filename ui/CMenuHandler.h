#pragma once
// What the menu handlers share: the game events they do not follow do nothing, and the
// click and open handlers a handler puts on its items go when the handler goes, so that an
// item that outlives its handler never calls into it.
#include "model/CGameEventListenerBase.h"
#include "ui/IMenuHandler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMenuHandler : public IMenuHandler, public CGameEventListenerBase {
public:
    ~CMenuHandler() override;
    CMenuHandler(const CMenuHandler&) = delete;
    CMenuHandler& operator=(const CMenuHandler&) = delete;

protected:
    CMenuHandler() = default;

    // The item at a 1-based position of the menu's items, captioned and shown or hidden.
    static std::shared_ptr<MenuItem> TakeItem(const CVector<MenuItem>& items, int position, const std::string& caption,
                                              bool visible = true);
    // The handler runs the command when the user chooses the item.
    void OnClick(const std::shared_ptr<MenuItem>& item, std::function<void()> command);
    // The handler works out the states of the menu's items when the menu below the
    // top-level item opens.
    void OnOpen(const std::shared_ptr<MenuItem>& item, std::function<void()> refresh);

private:
    std::vector<std::shared_ptr<MenuItem>> bound_;
};
