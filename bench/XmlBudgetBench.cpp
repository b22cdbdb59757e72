// What a parse costs at most that the parser's budget lets through: the costliest module
// definition there is, and as many parts of each hostile kind as the budget holds (many
// distinct names, long names, many attributes, long texts, one name many times), each
// parsed once in a fresh process. "peak_MiB" is the rise of that process's peak resident
// memory during the parse, "text_MiB" the text's size, of which the parse keeps a copy of its
// own, and "libxml2_MiB" the rest, what libxml2 takes: it must stay under 300 MiB, above it
// the run reports an error. "parse_s" is the parse's time.

#include "platform/XmlDocument.h"
#include "platform/XmlDocumentType.h"
#include "support/BudgetParts.h"
#include "support/CostliestDefinition.h"
#include "support/DefinitionFixture.h"
#include "support/ProcessStatus.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr double kMostMiB = 300;

// The definition with as many of the parts on one of its lines as the budget holds.
std::string Held(std::function<std::string(std::int64_t)> part)
{
    const std::string valid = DefinitionFixture{}.Text();
    const std::size_t line = valid.find("  <board_settings>");
    const BudgetParts parts{valid.substr(0, line), "\n" + valid.substr(line), std::move(part)};
    return parts.Text(parts.MostHeld());
}

std::function<std::string(std::int64_t)> Same(const std::string& part)
{
    return [part](std::int64_t) { return part; };
}

const std::string kEuros = [] {
    std::string euros;
    for (int i = 0; i < 1000; ++i) {
        euros += "\xE2\x82\xAC";
    }
    return euros;
}();

struct Measured {
    double textMiB = 0;
    double peakMiB = 0;
    double seconds = 0;
    bool refused = false; // by the budget
};

// Makes the text and parses it in a child process, which reports what the parse took.
bool MeasureInChild(const std::function<std::string()>& makeText, Measured& measured)
{
    int channel[2];
    if (::pipe(channel) != 0) {
        return false;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const std::string text = makeText();
        const std::string documentType = XmlDocumentType::Load(XmlDocumentType::kMainProgramModuleDef);
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
        const long before = StatusKiB("VmRSS:");
        const auto start = std::chrono::steady_clock::now();
        XmlParseError error;
        XmlDocument::Parse(documentType, text, error);
        Measured result;
        result.textMiB = static_cast<double>(text.size()) / (1 << 20);
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.peakMiB = static_cast<double>(StatusKiB("VmHWM:") - before) / 1024;
        result.refused = error.Reason().starts_with("The document costs more to parse");
        const bool written = ::write(channel[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    const bool read =
        child > 0 && ::read(channel[0], &measured, sizeof measured) == static_cast<ssize_t>(sizeof measured);
    ::close(channel[0]);
    int status = 0;
    return read && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void ParsePeak(benchmark::State& state, const std::function<std::string()>& makeText)
{
    Measured measured;
    for (auto _ : state) {
        if (!MeasureInChild(makeText, measured)) {
            state.SkipWithError("the measuring process failed");
            return;
        }
    }
    const double libxml2MiB = measured.peakMiB - measured.textMiB;
    state.counters["peak_MiB"] = measured.peakMiB;
    state.counters["text_MiB"] = measured.textMiB;
    state.counters["libxml2_MiB"] = libxml2MiB;
    state.counters["parse_s"] = measured.seconds;
    if (measured.refused) {
        state.SkipWithError("the budget refused the text");
    } else if (libxml2MiB > kMostMiB) {
        std::fprintf(stderr, "The parse took %.1f MiB, %.1f of them libxml2's, for a text of %.1f MiB.\n",
                     measured.peakMiB, libxml2MiB, measured.textMiB);
        state.SkipWithError("libxml2 took more than 300 MiB");
    }
}

void BM_CostliestDefinition(benchmark::State& state)
{
    ParsePeak(state, [] { return XmlDocument::DecodeFileText(CostliestDefinition{}.Text()); });
}
BENCHMARK(BM_CostliestDefinition)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DistinctElementNames(benchmark::State& state)
{
    ParsePeak(state, [] { return Held([](std::int64_t i) { return "<" + BudgetParts::Numbered("x", i) + "/>"; }); });
}
BENCHMARK(BM_DistinctElementNames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LongDistinctNames(benchmark::State& state)
{
    ParsePeak(state, [] {
        return Held([](std::int64_t i) { return "<" + BudgetParts::Numbered(std::string(1000, 'n'), i) + "/>"; });
    });
}
BENCHMARK(BM_LongDistinctNames)->Iterations(1)->Unit(benchmark::kMillisecond);

// Names long enough that the budget's cost, not the number of names, holds them.
void BM_LongerDistinctNames(benchmark::State& state)
{
    ParsePeak(state, [] {
        return Held([](std::int64_t i) { return "<" + BudgetParts::Numbered(std::string(2000, 'n'), i) + "/>"; });
    });
}
BENCHMARK(BM_LongerDistinctNames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DistinctAttributeNames(benchmark::State& state)
{
    ParsePeak(state, [] {
        return Held([](std::int64_t i) {
            std::string tag = "<x";
            for (std::int64_t a = 0; a < 16; ++a) {
                tag += " " + BudgetParts::Numbered("a", i * 16 + a) + "=''";
            }
            return tag + "/>";
        });
    });
}
BENCHMARK(BM_DistinctAttributeNames)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DistinctInstructionTargets(benchmark::State& state)
{
    ParsePeak(state, [] { return Held([](std::int64_t i) { return "<?" + BudgetParts::Numbered("p", i) + "?>"; }); });
}
BENCHMARK(BM_DistinctInstructionTargets)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_OneElementName(benchmark::State& state)
{
    ParsePeak(state, [] { return Held(Same("<x/>")); });
}
BENCHMARK(BM_OneElementName)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LongTexts(benchmark::State& state)
{
    ParsePeak(state, [] { return Held(Same("<x>" + kEuros + "</x>")); });
}
BENCHMARK(BM_LongTexts)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LongAttributeValues(benchmark::State& state)
{
    ParsePeak(state, [] { return Held(Same("<x a='" + kEuros + "'/>")); });
}
BENCHMARK(BM_LongAttributeValues)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_LongComments(benchmark::State& state)
{
    ParsePeak(state, [] { return Held(Same("<!--" + kEuros + "-->")); });
}
BENCHMARK(BM_LongComments)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
