#pragma once
// The Action menu: Undo and Redo of the action history, named after the entry they would
// take, and the commands of the current game module, which can be used only while the
// active map may be edited.
#include "ui/CMenuHandler.h"

#include <array>
#include <memory>
#include <string>

class IAction;

class CActionMenu final : public CMenuHandler {
public:
    void Constructor(const CVector<MenuItem>& items) override;
    // The module's commands are shown for the new module.
    void NotifyOfNewContext() override;
    // The module's commands need a game.
    void NotifyOfNewGame() override;

private:
    // The menu opens: Undo and Redo follow the history alone, the module's commands the
    // game and its active map.
    void Refresh() const;
    void Undo() const;
    void Redo() const;
    // Runs the current module's command at a 1-based position.
    void InvokeCustomAction(int index) const;
    // How many of the current module's commands the menu shows: 0 without a module.
    int CustomActionCount() const;
    static void ShowHistoryEntry(MenuItem& item, const std::shared_ptr<IAction>& action, const std::string& cannot,
                                 const std::string& verb);

    std::shared_ptr<MenuItem> mwAction;
    std::shared_ptr<MenuItem> mwUndo;
    std::shared_ptr<MenuItem> mwRedo;
    std::shared_ptr<MenuItem> separator_;
    // Item n shows the module's n-th command.
    std::array<std::shared_ptr<MenuItem>, 2> customItems_;
};
