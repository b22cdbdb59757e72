// The main of the benchmarks that need nothing else set up, with the heap as korvel keeps it.
#include "RunBenchmarks.h"

#include "platform/runtime/HeapPolicy.h"

int main(int argc, char** argv)
{
    HeapPolicy::KeepFreedMemory();
    return RunBenchmarks(argc, argv);
}
