#pragma once
// The persistence manager as every layer sees it: saving, opening and the unsaved-changes
// prompt of game files. The game-file layer implements it; modules below that layer read
// their default games through it.
#include <memory>
#include <string>

class CGame;

class IPersistMgr {
public:
    virtual ~IPersistMgr() = default;
    // False when the user cancelled the file choice or the write failed (after saying so).
    virtual bool SaveCurrentGame() = 0;
    // As SaveCurrentGame, always asking for the file first.
    virtual bool SaveCurrentGameAs() = 0;
    // The save prompt before the current game is dropped: false when the caller must keep it.
    virtual bool AbandonCurrentGame() = 0;
    // The full module id a game file names, or "" when the file is no game file.
    virtual std::string ContextIdFromFile(const std::string& path) = 0;
    // A new game read from a file of the current module, or an empty reference.
    virtual std::shared_ptr<CGame> FileToGame(const std::string& path) = 0;
    // A game read from a file of the current module, known as that file's game (a save
    // writes there), or an empty reference; the current game stays.
    virtual std::shared_ptr<CGame> OpenGameFile(const std::string& path) = 0;
    // Reads the file and makes its game current; false leaves the current game alone.
    virtual bool LoadGameFromFile(const std::string& path) = 0;
    // The game file the user chose to open, or "" when cancelled.
    virtual std::string SelectFileToOpen() = 0;
    // Why the last open of a game file failed, for the caller's message; "" after success.
    virtual std::string FailureReason() const = 0;
};
