#pragma once
// How the process's heap treats the memory it is given back. By default the C library
// gives a large block a mapping of its own, unmapped when it is freed, and hands the free
// end of the heap back to the system once it passes a few hundred KB. An edit of a large
// game takes and frees megabytes in a moment, and so faulted every page of them in again
// the next time: more than half the time of a clear of 5000 arrows. So the heap keeps what
// is freed, and gives it back only when asked to, once the program has been left idle.
//
// All of it concerns the C library's own allocator. Where another one serves malloc (one
// preloaded or linked into the program, a sanitizer's heap), it keeps and gives back by its
// own rules, and these calls leave it alone.
class HeapPolicy {
public:
    // True when malloc is the C library's own.
    static bool CLibraryHeap();

    // From now on blocks up to 32 MB come from the heap, and the free end of the heap goes
    // back to the system only once it passes 64 MB. A long-running program calls it once, at
    // its start.
    static void KeepFreedMemory();

    // Hands the pages of every free block of the heap back to the system; the blocks stay
    // free, and a page is filled anew only when the heap hands it out again. After a big
    // game this takes a good part of a second, and holds the heap meanwhile: the caller
    // chooses a moment when nothing waits for it.
    static void GiveBackFreedMemory();

    static constexpr int kLargestHeapBlock = 32 << 20;
    static constexpr int kMostKeptFree = 64 << 20;
};
