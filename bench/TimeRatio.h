#pragma once
// The time of one thing beside its yardstick, taken in pairs: each round times both, one
// right after the other, and the ratio is the median of the rounds' own ratios. Each time is
// the processor time of the thread that did the work (ThreadStopwatch), or of the process
// that did it when it ran in a process of its own: the time other processes take on a busy
// machine is in neither, as it is in the wall time. What a busy machine still changes (the
// caches its other processes take) slows both runs of a round alike, and a round it slows
// more than others falls outside the median. Where the ratio has a limit, a run above it
// fails, naming both times.
#include "BenchGoal.h"
#include "ThreadStopwatch.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <vector>

struct TimedCase {
    std::string counter;     // the stem of its counter, "<counter>_ms"
    std::string description; // how a failure names it: "5000 arrows"
};

class TimeRatio {
public:
    // One round: the measured thing's seconds and its yardstick's.
    void Add(double measuredSeconds, double yardstickSeconds)
    {
        measured_.push_back(measuredSeconds);
        yardstick_.push_back(yardstickSeconds);
        ratios_.push_back(measuredSeconds / yardstickSeconds);
    }

    // The medians of both times in milliseconds and of the rounds' ratios ("ratio").
    void Report(benchmark::State& state, const TimedCase& measured, const TimedCase& yardstick,
                std::optional<double> mostRatio = std::nullopt) const
    {
        if (ratios_.empty()) {
            state.SkipWithError("no round was timed");
            return;
        }
        const double measuredMs = Median(measured_) * 1000;
        const double yardstickMs = Median(yardstick_) * 1000;
        state.counters[measured.counter + "_ms"] = measuredMs;
        state.counters[yardstick.counter + "_ms"] = yardstickMs;
        const std::string what = measured.description + " against " + yardstick.description + " (medians " +
                                 std::to_string(measuredMs) + " and " + std::to_string(yardstickMs) +
                                 " ms), the median ratio of the rounds";
        HoldAtMost(state, "ratio", Median(ratios_), mostRatio.value_or(Unbounded()), what);
    }

private:
    static double Unbounded() { return std::numeric_limits<double>::infinity(); }

    std::vector<double> measured_;
    std::vector<double> yardstick_;
    std::vector<double> ratios_;
};
