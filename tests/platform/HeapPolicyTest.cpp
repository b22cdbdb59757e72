// The heap as the programs keep it: a block of megabytes comes from the heap rather than a
// mapping of its own, and stays with the process once it is freed.
#include "platform/HeapPolicy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>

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
