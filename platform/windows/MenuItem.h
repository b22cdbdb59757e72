#pragma once
// One item of a menu: its caption ("&" marks the access key, "-" makes a separator), whether
// it shows, can be chosen and carries a check mark, and what happens when the user chooses it
// or opens the menu below it. The item is plain state; the menu bar that shows it follows
// every change, and tests drive it without a window.
#include <functional>
#include <string>

class MenuItem {
public:
    MenuItem() = default;
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& Caption() const { return caption_; }
    void SetCaption(const std::string& caption);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool Checked() const { return checked_; }
    void SetChecked(bool checked);

    // The user chose the item. Nothing happens for an item that is hidden or disabled.
    void Click();
    // The menu that this item heads is about to open: its handler works out the captions
    // and states of the items below.
    void Open();

    void SetClickHandler(std::function<void()> handler) { clickHandler_ = std::move(handler); }
    void SetOpenHandler(std::function<void()> handler) { openHandler_ = std::move(handler); }
    // Told after every change of caption or state; the menu bar's binding sets it.
    void SetChangeHandler(std::function<void()> handler) { changeHandler_ = std::move(handler); }

private:
    void Changed();

    std::string caption_;
    bool visible_ = true;
    bool enabled_ = true;
    bool checked_ = false;
    std::function<void()> clickHandler_;
    std::function<void()> openHandler_;
    std::function<void()> changeHandler_;
};
