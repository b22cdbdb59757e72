#pragma once
// A goal a benchmark holds: the figure shows as its counter, and a run that misses the goal
// fails, naming the figure and its bound; the program then ends with status 1.
#include <benchmark/benchmark.h>

#include <string>

inline void HoldAtMost(benchmark::State& state, const std::string& counter, double figure, double most,
                       const std::string& what)
{
    state.counters[counter] = figure;
    if (figure > most) {
        state.SkipWithError((what + ": " + std::to_string(figure) + ", more than " + std::to_string(most)).c_str());
    }
}
