/*
 * Tears down an unloaded game a little at a time. A game with two or more groups loses its maps
 * newest first in slices of about 100 ms, each queued on the clock 100 ms after the one before.
 * Smaller games are released at once. When the terminator lets go of the game, the injected
 * releaseFreedMemory runs, which by default starts a CHeapRelease on the same clock.
 */
#include "model/CGameTerminator.h"

#include "core/CClock.h"
#include "core/CHeapRelease.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "platform/runtime/HeapPolicy.h"

#include <chrono>

namespace {
constexpr std::int32_t kSliceDelayMilliseconds = 100;
constexpr std::chrono::milliseconds kSliceLength{100};
} // namespace

CGameTerminator::CGameTerminator(std::weak_ptr<CClock> clock, std::shared_ptr<const MonotonicClock> time,
                                 std::function<void()> releaseFreedMemory)
    : clock_(std::move(clock)), time_(std::move(time)), releaseFreedMemory_(std::move(releaseFreedMemory))
{
    if (!releaseFreedMemory_) {
        releaseFreedMemory_ = [clock = clock_, time = time_] {
            std::make_shared<CHeapRelease>(clock, time, HeapPolicy::GiveBackFreedMemory)->Start();
        };
    }
}

void CGameTerminator::UnloadGame(std::shared_ptr<CGame> game)
{
    game_ = std::move(game);
    if (game_ && game_->MapGroups().Count() >= 2) {
        QueueNextSlice();
    } else {
        ReleaseGame();
    }
}

void CGameTerminator::Invoke(std::int32_t /*eventId*/, const std::string& /*data*/)
{
    if (!game_) {
        return;
    }
    RunSlice();
    if (game_->MapGroups().Count() == 0) {
        ReleaseGame();
    } else {
        QueueNextSlice();
    }
}

void CGameTerminator::QueueNextSlice()
{
    if (const auto clock = clock_.lock()) {
        // shared_from_this keeps the terminator alive while the clock holds the queued call, so a
        // shared_ptr must own it before UnloadGame.
        clock->InvokeAfter(kSliceDelayMilliseconds, shared_from_this(), 0, "");
    } else {
        ReleaseGame(); // no clock left to finish the work: release the rest at once
    }
}

void CGameTerminator::ReleaseGame()
{
    if (game_) {
        game_.reset();
        releaseFreedMemory_();
    }
}

void CGameTerminator::RunSlice()
{
    const auto start = time_->Now();
    auto& groups = game_->MapGroups();
    for (int g = groups.Count(); g >= 1; --g) {
        auto& maps = groups.Item(g)->Maps();
        for (int m = maps.Count(); m >= 1; --m) {
            maps.DeleteItem(m);
            // Time is checked after each map deletion but not after a group deletion, so a slice
            // can overrun by one deletion.
            if (time_->Now() - start > kSliceLength) {
                return;
            }
        }
        groups.DeleteItem(g);
    }
}
