#pragma once
// A command that a game module offers in the Action or Tools menu: a caption for the menu
// item and the work, as a rule an action handed to the history.
#include <string>

class IActionTool {
public:
    virtual ~IActionTool() = default;
    // The menu caption, with "&" before the access key.
    virtual std::string Caption() const = 0;
    virtual void Invoke() = 0;
};
