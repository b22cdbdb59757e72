// The heap as the programs keep it: a block of megabytes comes from the heap rather than a
// mapping of its own, and stays with the process once it is freed, until the program
// releases the freed heap.
#include "platform/HeapPolicy.h"
#include "support/ProcessStatus.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <vector>

namespace {

// Keeps the compiler from leaving out a block that is never read.
void* volatile lastBlock = nullptr;

} // namespace

TEST(HeapPolicyTest, AFreedBlockOfMegabytesStaysWithTheProcess)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer brings a heap of its own";
#endif
    HeapPolicy::KeepFreedMemory();
    constexpr std::size_t kBlock = 8 << 20;
    const std::size_t mappedBefore = ::mallinfo2().hblkhd;
    void* block = std::malloc(kBlock);
    ASSERT_NE(block, nullptr);
    std::memset(block, 1, kBlock);
    lastBlock = block;
    EXPECT_EQ(::mallinfo2().hblkhd, mappedBefore) << "the block has a mapping of its own";
    std::free(block);
    EXPECT_GE(::mallinfo2().fordblks, kBlock) << "the freed block went back to the system";
}

TEST(HeapPolicyTest, ReleasingGivesAFreedHeapOfMegabytesBackToTheSystem)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer brings a heap of its own";
#endif
    HeapPolicy::KeepFreedMemory();
    // Small blocks, as a game's units are, and one block after them that stays: their
    // space, once freed, lies inside the heap, where nothing else gives it back.
    constexpr std::size_t kBlock = 200;
    constexpr std::size_t kHeap = 48 << 20;
    constexpr long kHeapKiB = kHeap >> 10;
    std::vector<void*> blocks;
    blocks.reserve(kHeap / kBlock);
    while (blocks.size() < kHeap / kBlock) {
        blocks.push_back(std::malloc(kBlock));
        ASSERT_NE(blocks.back(), nullptr);
        std::memset(blocks.back(), 1, kBlock);
    }
    void* const staying = std::malloc(kBlock);
    lastBlock = staying;
    const long inUse = StatusKiB("VmRSS:");
    for (void* block : blocks) {
        std::free(block);
    }
    const long freed = StatusKiB("VmRSS:");
    ASSERT_GT(freed, inUse - kHeapKiB / 4) << "the freed heap went back before it was released";

    HeapPolicy::ReleaseFreedMemory();
    EXPECT_LT(StatusKiB("VmRSS:"), freed - kHeapKiB * 3 / 4) << "the released heap stays with the process";
    std::free(staying);
}
