// A library with thread-local storage of its own, loaded by LeakCheck.cpp: the loader gives
// each thread its block on the thread's first use of it.
#include <cstdint>

namespace {
thread_local std::uint64_t value = 0;
} // namespace

extern "C" __attribute__((visibility("default"))) std::uint64_t* ThreadLocalValue()
{
    return &value;
}
