#pragma once
// Runs the benchmarks that the command line names, with the heap as the programs keep it.
#include "platform/HeapPolicy.h"

#include <benchmark/benchmark.h>

inline int RunBenchmarks(int argc, char** argv)
{
    HeapPolicy::KeepFreedMemory();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
