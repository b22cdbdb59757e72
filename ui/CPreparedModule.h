#pragma once
// New Game's module made ready while the current game and module stay as they are: activated
// behind the progress window unless it is the current one, and its starting game read. Only
// Commit changes what is current, so a module that New Game refuses leaves the game, the
// module and the windows as they were; a preparation given up deactivates what it activated.
#include "model/CEventSource.h"

#include <memory>

class CGame;
class IGameContext;

class CPreparedModule {
public:
    // Raises 31037 or 31038, naming the module and saying why, when it cannot be played.
    explicit CPreparedModule(std::shared_ptr<IGameContext> module);
    ~CPreparedModule();
    CPreparedModule(const CPreparedModule&) = delete;
    CPreparedModule& operator=(const CPreparedModule&) = delete;

    // Makes the module current, announced with the source as a module switch announces it
    // (nothing happens when it was current already), and hands over its starting game.
    std::shared_ptr<CGame> Commit(CEventSource source);

private:
    // The starting game, read while the module is the root's, as the game reader wants: the
    // root changes for that read alone, and nothing that shows the root runs meanwhile.
    std::shared_ptr<CGame> ReadStartingGame() const;
    // Deactivates the module when it was activated here and not committed.
    void GiveUp() noexcept;

    std::shared_ptr<IGameContext> module_;
    bool activatedAside_ = false;
    std::shared_ptr<CGame> game_;
};
