#pragma once
// The report of a benchmark that times one thing beside a yardstick in the same iterations:
// both times per iteration in milliseconds and their "ratio". Where the ratio has a limit, a
// run above it fails, naming both times.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

struct TimedCase {
    std::string counter;     // the stem of its counter, "<counter>_ms"
    std::string description; // how a failure names it: "5000 arrows"
    double seconds = 0;      // of one iteration
};

inline void ReportTimeRatio(benchmark::State& state, const TimedCase& measured, const TimedCase& yardstick,
                            std::optional<int> mostRatio = std::nullopt)
{
    const double ratio = measured.seconds / yardstick.seconds;
    state.counters[measured.counter + "_ms"] = measured.seconds * 1000;
    state.counters[yardstick.counter + "_ms"] = yardstick.seconds * 1000;
    state.counters["ratio"] = ratio;
    if (mostRatio && ratio > *mostRatio) {
        state.SkipWithError((measured.description + " cost " + std::to_string(ratio) + "x what " +
                             yardstick.description + " cost (" + std::to_string(measured.seconds * 1000) + " against " +
                             std::to_string(yardstick.seconds * 1000) + " ms), more than " +
                             std::to_string(*mostRatio) + "x")
                                .c_str());
    }
}
