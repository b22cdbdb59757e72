// Says who serves this process's heap ("C library" or "another allocator") once it has
// freed a heap of megabytes and asked for it to be given back, as korvel does after a game.
#include "platform/runtime/HeapPolicy.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

int main()
{
    HeapPolicy::KeepFreedMemory();
    std::vector<void*> blocks(100000);
    for (void*& block : blocks) {
        block = std::malloc(200);
        std::memset(block, 1, 200);
    }
    for (void* block : blocks) {
        std::free(block);
    }
    HeapPolicy::GiveBackFreedMemory();
    std::puts(HeapPolicy::CLibraryHeap() ? "C library" : "another allocator");
    return 0;
}
