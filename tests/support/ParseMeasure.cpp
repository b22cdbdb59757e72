/*
 * InChild runs inside MeasuredInChild's forked process. There it builds the text and records its
 * size, whether the limits refuse it and its cost, then resets the peak and times one parse for
 * wall time, CPU time and the rise in peak resident memory. MostSeconds turns a yardstick measure
 * into a CPU-time limit for another text.
 */
#include "support/ParseMeasure.h"

#include "platform/runtime/HeapPolicy.h"
#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlDocumentType.h"
#include "support/BudgetParts.h"
#include "support/MeasuredInChild.h"
#include "support/ProcessStatus.h"

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sys/resource.h>

namespace {

// Adds user and system time of the whole process, converting microseconds to seconds.
double CpuSeconds()
{
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& time) {
        return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

} // namespace

double ParseMeasure::MostSeconds(const ParseMeasure& yardstick, double times) const
{
    // For example, 4 times the yardstick's cost and 2 times its bytes give a share of 4, so times
    // 3 over 0.5 s gives 6 s. A tiny text still gets the floor of 1/8, which gives 0.1875 s.
    const double share = std::max({cost / yardstick.cost, textMiB / yardstick.textMiB, 1.0 / 8});
    return times * yardstick.cpuSeconds * share;
}

std::optional<ParseMeasure> ParseMeasure::InChild(const std::function<std::string()>& makeText)
{
    return MeasuredInChild<ParseMeasure>([&makeText] {
        HeapPolicy::KeepFreedMemory(); // as the programs keep their heap
        std::string text = makeText();
        const std::string documentType = XmlDocumentType::Load(XmlDocumentType::kMainProgramModuleDef);
        ParseMeasure result;
        // Divides by 2^20 to turn bytes into MiB.
        result.textMiB = static_cast<double>(text.size()) / (1 << 20);
        // The refusal and the cost are computed before the peak reset, so their memory is not
        // counted in peakMiB.
        result.refused = XmlDocument::BeyondLimits(documentType, text).has_value();
        result.cost = static_cast<double>(BudgetParts::CostOf(text));
        std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
        // The baseline is the current resident size, which the reset peak also starts from.
        const long before = StatusKiB("VmRSS:");
        const double cpuBefore = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        XmlParseError error;
        // The text is moved in and the parse result and its error are discarded; only the figures
        // are kept.
        XmlDocument::Parse(documentType, std::move(text), error);
        result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        result.cpuSeconds = CpuSeconds() - cpuBefore;
        // Converts the rise from KiB to MiB.
        result.peakMiB = static_cast<double>(StatusKiB("VmHWM:") - before) / 1024;
        return result;
    });
}
