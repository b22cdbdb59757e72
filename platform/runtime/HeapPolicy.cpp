#include "platform/runtime/HeapPolicy.h"

#include <dlfcn.h>
#include <malloc.h>

namespace {

// The start of the loaded object that defines the symbol as the program resolves it.
const void* ObjectOf(const char* symbol)
{
    void* const address = ::dlsym(RTLD_DEFAULT, symbol);
    Dl_info object{};
    if (address == nullptr || ::dladdr(address, &object) == 0) {
        return nullptr;
    }
    return object.dli_fbase;
}

} // namespace

bool HeapPolicy::CLibraryHeap()
{
    // Only the C library defines gnu_get_libc_version; malloc is its own when the program
    // finds malloc in the same object.
    static const bool own = [] {
        const void* const library = ObjectOf("gnu_get_libc_version");
        return library != nullptr && ObjectOf("malloc") == library;
    }();
    return own;
}

void HeapPolicy::KeepFreedMemory()
{
    if (!CLibraryHeap()) {
        return;
    }
    // Fixing either value also ends the library's own adjustment of both.
    ::mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
    ::mallopt(M_TRIM_THRESHOLD, kMostKeptFree);
}

void HeapPolicy::GiveBackFreedMemory()
{
    if (CLibraryHeap()) {
        ::malloc_trim(0);
    }
}
