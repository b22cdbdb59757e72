#pragma once
// The File menu: New Game, Open Game, Save Game, Save Game As and Exit. New Game and Open
// Game keep the current game until the new one is in hand: after the save prompt and the
// choice of module or file, the module is readied and the game read aside, and only then is
// the current game closed and the new module and game made current. A cancelled choice or a
// refusal leaves the game, the module and the windows as they were. Each step is announced
// with the menu as the source.
#include "ui/CMenuHandler.h"

#include <memory>
#include <string>

class CPreparedModule;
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

    // The unsaved-changes prompt: false when the user kept the game.
    bool OfferToSaveCurrentGame() const;
    // Closes the current game without asking; nothing happens when none is open.
    void ReleaseCurrentGame();
    // False, after saying so, when no module is installed.
    bool ModulesInstalled() const;
    // The installed module that a regular game file names; empty for any other file.
    std::shared_ptr<IGameContext> ModuleOfFile(const std::string& path) const;
    // Reads the file's game with its module readied aside and, when it yields one, makes
    // both current; false when the file yields no game, the game and module unchanged.
    bool LoadGame(const std::shared_ptr<IGameContext>& module, const std::string& path);
    // Closes the current game and makes the prepared module and its game current.
    void Replace(CPreparedModule& prepared);

    std::shared_ptr<MenuItem> mwFile;
    std::shared_ptr<MenuItem> mwNewGame;
    std::shared_ptr<MenuItem> mwOpenGame;
    std::shared_ptr<MenuItem> mwSaveGame;
    std::shared_ptr<MenuItem> mwSaveGameAs;
    std::shared_ptr<MenuItem> mwExit;
};
