// The main of the benchmarks that need nothing else set up.
#include "RunBenchmarks.h"

int main(int argc, char** argv)
{
    return RunBenchmarks(argc, argv);
}
