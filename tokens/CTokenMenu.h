#pragma once
// One right-click menu of a token kind on the main window's shared popup menu: cleared when
// made, filled with the kind's commands in order, shown, and read back as the context word
// of the command the user chose.
#include <memory>
#include <string>

class CPopupMenu;
class CTokenSteps;

class CTokenMenu {
public:
    // Takes the main window's shared popup menu and clears it; raises error 91 while there is
    // none.
    explicit CTokenMenu(const CTokenSteps& steps);
    CTokenMenu(const CTokenMenu&) = delete;
    CTokenMenu& operator=(const CTokenMenu&) = delete;

    void Add(const std::string& caption, const std::string& context);
    void AddSeparator();
    // Shows the menu and returns after it has closed: the chosen command's context, "" when
    // the user chose none.
    std::string Choose();

private:
    std::shared_ptr<CPopupMenu> popup_;
};
