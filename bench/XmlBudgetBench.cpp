// What a parse costs at most that the parser's limits let through: the texts at the edge of
// every limit (tests/support/EdgeTexts.h: the costliest module definition there is, as many
// parts of each hostile kind as the limits hold, single constructs as long as a definition
// can be), each parsed once in a fresh process. "peak_MiB" is the rise of that process's
// peak resident memory during the parse, "text_MiB" the text's size, of which the parse keeps
// a copy of its own, and "libxml2_MiB" the rest, what libxml2 takes: it must stay under 300
// MiB. "cpu_s" is the parse's processor time and "yardstick_x" that time against the
// costliest definition's, parsed just before, for as much as the limits count the text to
// cost or as many bytes (ParseMeasure::MostSeconds): at most 4, or the text parses in more
// than linear time. A goal missed is reported as an error.
#include "RunBenchmarks.h"

#include "support/EdgeTexts.h"
#include "support/ParseMeasure.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

constexpr double kMostMiB = 300;
constexpr double kMostTimesTheYardstick = 4;

void ParsePeak(benchmark::State& state, const EdgeText& edge)
{
    std::optional<ParseMeasure> yardstick;
    std::optional<ParseMeasure> measured;
    for (auto _ : state) {
        yardstick = ParseMeasure::InChild(EdgeTexts::All().front().make);
        measured = ParseMeasure::InChild(edge.make);
    }
    if (!yardstick || !measured) {
        state.SkipWithError("the measuring process failed");
        return;
    }
    const double timesTheYardstick = measured->cpuSeconds / measured->MostSeconds(*yardstick, 1);
    state.counters["peak_MiB"] = measured->peakMiB;
    state.counters["text_MiB"] = measured->textMiB;
    state.counters["libxml2_MiB"] = measured->ParserMiB();
    state.counters["cpu_s"] = measured->cpuSeconds;
    state.counters["parse_s"] = measured->seconds;
    state.counters["yardstick_x"] = timesTheYardstick;
    state.counters["refused"] = measured->refused ? 1 : 0;
    if (!measured->refused && measured->ParserMiB() > kMostMiB) {
        std::fprintf(stderr, "%s: the parse took %.1f MiB, %.1f of them libxml2's, for a text of %.1f MiB.\n",
                     edge.name.c_str(), measured->peakMiB, measured->ParserMiB(), measured->textMiB);
        state.SkipWithError("libxml2 took more than 300 MiB");
    } else if (timesTheYardstick > kMostTimesTheYardstick) {
        std::fprintf(stderr, "%s: %.2f times the costliest definition's processor time for its cost.\n",
                     edge.name.c_str(), timesTheYardstick);
        state.SkipWithError("the parse took more than linear time");
    }
}

} // namespace

int main(int argc, char** argv)
{
    for (const EdgeText& edge : EdgeTexts::All()) {
        benchmark::RegisterBenchmark(("BM_" + edge.name).c_str(), ParsePeak, edge)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    return RunBenchmarks(argc, argv);
}
