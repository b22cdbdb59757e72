#pragma once
// 48 MB of the heap, freed: small blocks, as a game's units are, written once and freed
// behind one block that stays, so that their space lies inside the heap, where nothing but
// a release gives it back.
#include "support/ProcessStatus.h"

#include <cstdlib>
#include <cstring>
#include <vector>

class FreedHeap {
public:
    static constexpr std::size_t kBytes = 48 << 20;
    static constexpr long kKiB = kBytes >> 10;

    FreedHeap()
    {
        constexpr std::size_t kBlock = 200;
        std::vector<void*> blocks;
        blocks.reserve(kBytes / kBlock);
        while (blocks.size() < kBytes / kBlock) {
            blocks.push_back(std::malloc(kBlock));
            std::memset(blocks.back(), 1, kBlock);
        }
        staying_ = std::malloc(kBlock);
        inUseKiB_ = StatusKiB("VmRSS:");
        for (void* block : blocks) {
            std::free(block);
        }
    }
    ~FreedHeap() { std::free(staying_); }
    FreedHeap(const FreedHeap&) = delete;
    FreedHeap& operator=(const FreedHeap&) = delete;

    // The resident memory while the blocks were in use.
    long InUseKiB() const { return inUseKiB_; }

private:
    void* staying_ = nullptr;
    long inUseKiB_ = 0;
};
