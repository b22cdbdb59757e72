#pragma once
// The popup menu service: shows a column of captions at the mouse and tells which one the
// user clicked. The windows install the Qt implementation; tests script the answers.
#include <string>
#include <vector>

class ContextMenu {
public:
    virtual ~ContextMenu() = default;
    // Shows the captions in order ("-" is a separator, "&" marks the access key) and
    // returns after the menu has closed: the 1-based number of the clicked caption, 0 when
    // the menu closed without a choice.
    virtual int Show(const std::vector<std::string>& captions) = 0;
};
