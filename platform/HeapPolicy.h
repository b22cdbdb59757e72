#pragma once
// How the process's heap treats the memory it is given back. By default the C library
// returns freed memory to the system at once and gives every block of 128 KB or more a
// mapping of its own, so an edit of a large game, which takes and frees megabytes in a
// moment, faults every page of them in again the next time.
class HeapPolicy {
public:
    // From now on blocks up to 32 MB come from the heap, and up to 64 MB of freed heap stays
    // with the process for the allocations to come. A program calls it once, at its start.
    static void KeepFreedMemory();

    static constexpr int kLargestHeapBlock = 32 << 20;
    static constexpr int kMostKeptFree = 64 << 20;
};
