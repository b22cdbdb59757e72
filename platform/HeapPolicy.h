#pragma once
// How the process's heap treats the memory it is given back. By default the C library
// gives a large block a mapping of its own, unmapped when it is freed, and hands the free
// end of the heap back to the system once it passes a few hundred KB. An edit of a large
// game takes and frees megabytes in a moment, and so faulted every page of them in again
// the next time: more than half the time of a clear of 5000 arrows. What a closed game
// leaves free goes back through HeapPageRelease.
class HeapPolicy {
public:
    // From now on blocks up to 32 MB come from the heap, and the free end of the heap goes
    // back to the system only once it passes 64 MB. A long-running program calls it once, at
    // its start.
    static void KeepFreedMemory();

    static constexpr int kLargestHeapBlock = 32 << 20;
    static constexpr int kMostKeptFree = 64 << 20;
};
