#pragma once
// A goal a benchmark holds: the figure shows as its counter, and a run that misses the goal
// fails, naming the figure and its bound; the program then ends with status 1.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

// The median of the figures, the mean of the middle two of an even count; a figure to hold to
// a goal, which one odd run cannot move.
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

inline void HoldAtMost(benchmark::State& state, const std::string& counter, double figure, double most,
                       const std::string& what)
{
    state.counters[counter] = figure;
    if (figure > most) {
        state.SkipWithError((what + ": " + std::to_string(figure) + ", more than " + std::to_string(most)).c_str());
    }
}
