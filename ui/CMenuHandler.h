#pragma once
// What the menu handlers share: the game events they do not follow do nothing, and the
// click and open handlers a handler puts on its items go when the handler goes, so that an
// item that outlives its handler never calls into it.
#include "ui/IMenuHandler.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CMenuHandler : public IMenuHandler {
public:
    ~CMenuHandler() override;
    CMenuHandler(const CMenuHandler&) = delete;
    CMenuHandler& operator=(const CMenuHandler&) = delete;

    void NotifyOfArrowAdd(const std::string&) override {}
    void NotifyOfArrowDelete(const std::string&) override {}
    void NotifyOfArrowEdit(const std::string&) override {}
    void NotifyOfGameEdit() override {}
    void NotifyOfGroupAdd(const std::string&) override {}
    void NotifyOfGroupDelete(const std::string&) override {}
    void NotifyOfGroupSwitch(const std::string&, const std::string&) override {}
    void NotifyOfMapAdd(const std::string&) override {}
    void NotifyOfMapDelete(const std::string&) override {}
    void NotifyOfMapEdit(const std::string&) override {}
    void NotifyOfMapSwitch(const std::string&, const std::string&) override {}
    void NotifyOfNewContext() override {}
    void NotifyOfNewGame() override {}
    void NotifyOfUnitAdd(const std::string&) override {}
    void NotifyOfUnitDelete(const std::string&) override {}
    void NotifyOfUnitEdit(const std::string&) override {}

protected:
    CMenuHandler() = default;

    // The item at a 1-based position of the menu's items, captioned and shown or hidden.
    static std::shared_ptr<MenuItem> TakeItem(const CVector<MenuItem>& items, int position,
                                             const std::string& caption, bool visible = true);
    // The handler runs the command when the user chooses the item.
    void OnClick(const std::shared_ptr<MenuItem>& item, std::function<void()> command);
    // The handler works out the states of the menu's items when the menu below the
    // top-level item opens.
    void OnOpen(const std::shared_ptr<MenuItem>& item, std::function<void()> refresh);

private:
    std::vector<std::shared_ptr<MenuItem>> bound_;
};
