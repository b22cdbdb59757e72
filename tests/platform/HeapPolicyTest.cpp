// The heap as the programs keep it: a block of megabytes comes from the heap rather than a
// mapping of its own and stays with the process once it is freed, until the heap's free
// memory is given back; under an allocator put in the C library's place, nothing of it acts.
#include "platform/runtime/HeapPolicy.h"
#include "support/CLibraryHeapTest.h"
#include "support/FreedHeap.h"
#include "support/ProcessStatus.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <filesystem>
#include <gnu/libc-version.h>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

// Keeps the compiler from leaving out a block that is never read.
void* volatile lastBlock = nullptr;

using HeapPolicyTest = CLibraryHeapTest<>;

// What heap_owner prints, run with the library preloaded (none when empty).
std::string HeapOwnerWith(const std::string& preload)
{
    const std::string command = (preload.empty() ? "" : "LD_PRELOAD='" + preload + "' ") + "'" HEAP_OWNER "'";
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr) {
        return "no process";
    }
    std::string said;
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, child) != nullptr) {
        said += buffer;
    }
    const int status = ::pclose(child);
    return status == 0 ? said : "exit status " + std::to_string(status);
}

// The folder the C library was loaded from, where the system keeps its other libraries.
std::filesystem::path SystemLibraries()
{
    Dl_info library{};
    ::dladdr(reinterpret_cast<void*>(&::gnu_get_libc_version), &library);
    return std::filesystem::path(library.dli_fname).parent_path();
}

} // namespace

TEST_F(HeapPolicyTest, AFreedBlockOfMegabytesStaysWithTheProcess)
{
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

TEST_F(HeapPolicyTest, TheFreedHeapGoesBackWhenAskedAndStaysFree)
{
    const FreedHeap heap;
    const long freed = StatusKiB("VmRSS:");
    ASSERT_GT(freed, heap.InUseKiB() - FreedHeap::kKiB / 4) << "the freed heap went back before it was asked for";
    const std::size_t inUse = ::mallinfo2().uordblks;

    HeapPolicy::GiveBackFreedMemory();
    EXPECT_LT(StatusKiB("VmRSS:"), freed - FreedHeap::kKiB * 3 / 4) << "the freed heap stays with the process";
    EXPECT_EQ(::mallinfo2().uordblks, inUse) << "giving back took blocks of the heap";
}

TEST_F(HeapPolicyTest, AnotherAllocatorIsToldApartAndLeftAlone)
{
    EXPECT_EQ(HeapOwnerWith(""), "C library\n");
    int preloaded = 0;
    for (const char* library : {"libmimalloc.so.2", "libjemalloc.so.2"}) {
        const std::filesystem::path path = SystemLibraries() / library;
        if (!std::filesystem::exists(path)) {
            continue;
        }
        ++preloaded;
        EXPECT_EQ(HeapOwnerWith(path.string()), "another allocator\n") << library;
    }
    if (preloaded == 0) {
        GTEST_SKIP() << "neither mimalloc nor jemalloc is installed";
    }
}
