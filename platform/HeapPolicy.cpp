#include "platform/HeapPolicy.h"

#include <malloc.h>

void HeapPolicy::KeepFreedMemory()
{
    // Fixing either value also ends the library's own adjustment of both.
    ::mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    ::mallopt(M_TRIM_THRESHOLD, kMostKeptFree);
}
