// A program that LeakSanitizer checks at its exit, as it checks every test of the sanitized
// build. It first has the loader give a library's thread-local storage a block that starts 16
// bytes past a page boundary: GCC 12's LeakSanitizer takes such a block for one that an old
// C library mapped, reads its range from the 16 bytes in front, and the check crashes on it
// unless it is told not to track these blocks (intercept_tls_get_addr=0). Then
//   leak_check clean   leaves nothing behind: the check must pass;
//   leak_check leak    leaves one block of 48 bytes behind, which the check must report.
#include <dlfcn.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

// A freed block is handed out again at once, so the next block of its size is the one freed last.
extern "C" const char* __asan_default_options()
{
    return "quarantine_size_mb=0:thread_local_quarantine_size_kb=0";
}

namespace {

constexpr std::uintptr_t kPageSize = 4096;
constexpr std::uintptr_t kOldHeaderSize = 16;
constexpr std::size_t kMostBlocks = 1 << 16;

void* volatile lastBlock = nullptr;

__attribute__((noinline)) void PlantedLeak()
{
    lastBlock = std::malloc(48);
    lastBlock = nullptr;
}

// The thread-local block of the library, placed where the check misreads it.
bool PlaceThreadLocalBlockAfterAPageBoundary()
{
    void* library = ::dlopen(KORVEL_THREAD_LOCAL_LIBRARY, RTLD_NOW);
    if (library == nullptr) {
        std::fprintf(stderr, "%s\n", ::dlerror());
        return false;
    }
    auto* threadLocalValue = reinterpret_cast<std::uint64_t* (*)()>(::dlsym(library, "ThreadLocalValue"));
    if (threadLocalValue == nullptr) {
        std::fprintf(stderr, "%s\n", ::dlerror());
        return false;
    }
    // Blocks of the size of the library's storage until one starts where it is to lie; that
    // one is freed, and the library's first use takes it.
    std::vector<void*> kept;
    void* block = std::malloc(sizeof(std::uint64_t));
    while (reinterpret_cast<std::uintptr_t>(block) % kPageSize != kOldHeaderSize && kept.size() < kMostBlocks) {
        kept.push_back(block);
        block = std::malloc(sizeof(std::uint64_t));
    }
    std::free(block);
    const void* value = threadLocalValue();
    for (void* other : kept) {
        std::free(other);
    }
    if (reinterpret_cast<std::uintptr_t>(value) % kPageSize != kOldHeaderSize) {
        std::fprintf(stderr, "The thread-local block lies at %p, not 16 bytes past a page boundary\n", value);
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const std::string_view mode = argc == 2 ? argv[1] : "";
    if (mode != "clean" && mode != "leak") {
        std::fprintf(stderr, "usage: %s clean|leak\n", argv[0]);
        return 2;
    }
    if (!PlaceThreadLocalBlockAfterAPageBoundary()) {
        return 3;
    }
    if (mode == "leak") {
        PlantedLeak();
    }
    return 0;
}
