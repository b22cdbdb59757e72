#pragma once
// A command that a game module offers in the Action or Tools menu: a caption for the menu
// item and the work, as a rule an action handed to the history.
#include <string>

class CActionMgr;

class IActionTool {
public:
    virtual ~IActionTool() = default;
    // The menu caption, with "&" before the access key.
    virtual std::string Caption() const = 0;
    // Runs the command on the game of the history, which takes the edit it makes.
    virtual void Invoke(CActionMgr& history) = 0;
};
