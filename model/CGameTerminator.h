#pragma once
// Takes a closed game apart in the background: a game of two or more map groups loses
// maps from its end in slices of about a tenth of a second, one slice every 100 ms on the
// clock, until nothing is left. A smaller game is simply released. Once the game has gone,
// the memory it leaves free goes back to the system when the program has been left idle.
#include "core/IAsyncEvent.h"
#include "platform/runtime/MonotonicClock.h"

#include <functional>
#include <memory>

class CClock;
class CGame;

class CGameTerminator final : public IAsyncEvent, public std::enable_shared_from_this<CGameTerminator> {
public:
    // The clock is not kept alive by the terminator: at shutdown it goes with its pending
    // calls, and the rest of the game with them. releaseFreedMemory is called once the game
    // has gone (by default it starts a CHeapRelease on the clock).
    explicit CGameTerminator(std::weak_ptr<CClock> clock,
                             std::shared_ptr<const MonotonicClock> time = MonotonicClock::System(),
                             std::function<void()> releaseFreedMemory = {});

    // Takes the game; the caller hands over its last reference, after the windows and the
    // history have let go of it, so that a small game is gone on return.
    void UnloadGame(std::shared_ptr<CGame> game);
    void Invoke(std::int32_t eventId, const std::string& data) override;

private:
    void QueueNextSlice();
    void RunSlice();
    void ReleaseGame();

    std::weak_ptr<CClock> clock_;
    std::shared_ptr<const MonotonicClock> time_;
    std::function<void()> releaseFreedMemory_;
    std::shared_ptr<CGame> game_;
};
