#pragma once
// The File menu: New Game, Open Game, Save Game, Save Game As and Exit. Open Game closes
// the current game first, then switches the current module and reads the new game; New Game
// readies the chosen module and its starting game before it closes the current game. Each
// step is announced with the menu as the source.
#include "ui/CMenuHandler.h"

#include <memory>
#include <string>

class IGameContext;

class CFileMenu final : public CMenuHandler {
public:
    void Constructor(const CVector<MenuItem>& items) override;

private:
    // The menu opens: saving needs a game.
    void Refresh() const;
    void NewGame();
    void OpenGame();
    void SaveGame() const;
    void SaveGameAs() const;
    void Exit() const;

    // Offers to save the current game and closes it; false when the user kept it.
    bool CloseCurrentGame();
    // The unsaved-changes prompt: false when the user kept the game.
    bool OfferToSaveCurrentGame() const;
    // Closes the current game without asking; nothing happens when none is open.
    void ReleaseCurrentGame();
    // False, after saying so, when no module is installed.
    bool ModulesInstalled() const;
    // The installed module that a regular game file names; empty for any other file.
    std::shared_ptr<IGameContext> ModuleOfFile(const std::string& path) const;
    // Makes the module current and reads the file into its new game; false when the file
    // yields no game.
    bool LoadGame(const std::shared_ptr<IGameContext>& module, const std::string& path);

    std::shared_ptr<MenuItem> mwFile;
    std::shared_ptr<MenuItem> mwNewGame;
    std::shared_ptr<MenuItem> mwOpenGame;
    std::shared_ptr<MenuItem> mwSaveGame;
    std::shared_ptr<MenuItem> mwSaveGameAs;
    std::shared_ptr<MenuItem> mwExit;
};
