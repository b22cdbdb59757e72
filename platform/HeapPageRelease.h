#pragma once
// Hands the pages of the heap's free memory back to the system a step at a time, where one
// malloc_trim does it all at once and, after a big game, keeps the window from answering
// for a fraction of a second. Each step takes free blocks out of the heap, the largest it
// still holds first, and gives their pages back; once none is left the blocks are freed
// again, and the system fills their pages anew only when the heap hands them out.
#include "platform/HeapPolicy.h"
#include "platform/MonotonicClock.h"

#include <chrono>
#include <cstddef>
#include <vector>

class HeapPageRelease {
public:
    HeapPageRelease() = default;
    ~HeapPageRelease();
    HeapPageRelease(const HeapPageRelease&) = delete;
    HeapPageRelease& operator=(const HeapPageRelease&) = delete;

    // Gives back free blocks until the step's length has passed on the clock, read after
    // each block. True once the heap holds no free block of the smallest size.
    bool Step(const MonotonicClock& clock, std::chrono::nanoseconds length);

    // Free blocks below this size stay: they hold at most one whole page.
    static constexpr std::size_t kSmallestBlock = 8 << 10;
    // Large enough to take a big free stretch in few steps, small enough that giving one
    // back takes about a millisecond.
    static constexpr std::size_t kLargestBlock = 4 << 20;
    static_assert(kLargestBlock < HeapPolicy::kLargestHeapBlock, "a block must come from the heap");

private:
    // Takes one free block of the current size and gives its pages back; false when the
    // heap holds none, so that taking one would have grown it.
    bool TakeBlock();
    void FreeBlocks();

    std::vector<void*> blocks_;
    std::size_t blockSize_ = kLargestBlock;
};
