#pragma once
// Takes a closed game apart in the background: a game of two or more map groups loses
// maps from its end in slices of about a tenth of a second, one slice every 100 ms on the
// clock, until nothing is left. A smaller game is simply released.
#include "core/IAsyncEvent.h"
#include "platform/MonotonicClock.h"

#include <memory>

class CClock;
class CGame;

class CGameTerminator final : public IAsyncEvent, public std::enable_shared_from_this<CGameTerminator> {
public:
    // The clock is not kept alive by the terminator: at shutdown it goes with its pending
    // calls, and the rest of the game with them.
    explicit CGameTerminator(std::weak_ptr<CClock> clock,
                             std::shared_ptr<const MonotonicClock> time = MonotonicClock::System());

    void UnloadGame(std::shared_ptr<CGame> game);
    void Invoke(std::int32_t eventId, const std::string& data) override;

private:
    void QueueNextSlice();
    void RunSlice();

    std::weak_ptr<CClock> clock_;
    std::shared_ptr<const MonotonicClock> time_;
    std::shared_ptr<CGame> game_;
};
