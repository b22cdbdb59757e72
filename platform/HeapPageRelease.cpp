#include "platform/HeapPageRelease.h"

#include <cstdint>
#include <cstdlib>
#include <sys/mman.h>
#include <unistd.h>

HeapPageRelease::~HeapPageRelease()
{
    FreeBlocks();
}

bool HeapPageRelease::Step(const MonotonicClock& clock, std::chrono::nanoseconds length)
{
    const auto end = clock.Now() + length;
    while (blockSize_ >= kSmallestBlock) {
        if (!TakeBlock()) {
            blockSize_ /= 2;
        }
        if (clock.Now() >= end) {
            return false;
        }
    }
    FreeBlocks();
    return true;
}

bool HeapPageRelease::TakeBlock()
{
    // The list grows before the block is taken, so that its own memory is not taken from
    // the heap between the two readings of the heap's end.
    blocks_.push_back(nullptr);
    // A block that grew the heap, or that was mapped apart from it, was not free memory.
    const auto heapEnd = reinterpret_cast<std::uintptr_t>(::sbrk(0));
    void* const block = std::malloc(blockSize_);
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    if (block == nullptr || reinterpret_cast<std::uintptr_t>(::sbrk(0)) != heapEnd || start >= heapEnd) {
        std::free(block);
        blocks_.pop_back();
        return false;
    }
    blocks_.back() = block;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const std::uintptr_t first = (start + page - 1) & ~(page - 1);
    const std::uintptr_t last = (start + blockSize_) & ~(page - 1);
    if (first < last) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_DONTNEED);
    }
    return true;
}

void HeapPageRelease::FreeBlocks()
{
    for (void* block : blocks_) {
        std::free(block);
    }
    blocks_ = {};
}
