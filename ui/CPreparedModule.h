#pragma once
// A module made ready with a game of it, as New Game and Open Game make it, while the current
// game and module stay as they are: activated behind the progress window unless it is the
// current one, and the game read (its starting game, or a game file). Only Commit changes
// what is current, so a module or game that is refused leaves the game, the module and the
// windows as they were; a preparation given up deactivates what it activated.
#include "model/CEventSource.h"

#include <functional>
#include <memory>

class CGame;
class IGameContext;

class CPreparedModule {
public:
    // Reads the game while the module is the root's; an empty reference when it yields none.
    using GameReader = std::function<std::shared_ptr<CGame>()>;

    // Raises 31037 when the module cannot be activated, and what the reader raises.
    CPreparedModule(std::shared_ptr<IGameContext> module, const GameReader& read);
    ~CPreparedModule();
    CPreparedModule(const CPreparedModule&) = delete;
    CPreparedModule& operator=(const CPreparedModule&) = delete;

    // False when the reader yielded no game: the preparation can only be given up.
    bool HasGame() const { return game_ != nullptr; }
    // Makes the module current, announced with the source as a module switch announces it
    // (nothing happens when it was current already), and hands over the game.
    std::shared_ptr<CGame> Commit(CEventSource source);

private:
    // The game, read while the module is the root's, as the game reader wants: the root
    // changes for that read alone, and nothing that shows the root runs meanwhile.
    std::shared_ptr<CGame> ReadGame(const GameReader& read) const;
    // Deactivates the module when it was activated here and not committed.
    void GiveUp() noexcept;

    std::shared_ptr<IGameContext> module_;
    bool activatedAside_ = false;
    std::shared_ptr<CGame> game_;
};
