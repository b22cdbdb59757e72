#pragma once
// Runs the benchmarks that the command line names, in a program folder of the run's own. Ends with status 1 when a
// benchmark failed (a goal missed, a measuring process that failed), 2 when there is no program folder.
#include "RunProgramFolder.h"

#include <benchmark/benchmark.h>

#include <vector>

// The display reporter the command line asks for, noting whether a run failed.
class FailureNotingReporter final : public benchmark::BenchmarkReporter {
public:
    bool ReportContext(const Context& context) override { return shown_->ReportContext(context); }
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            failed_ = failed_ || run.error_occurred;
        }
        shown_->ReportRuns(runs);
    }
    void Finalize() override { shown_->Finalize(); }

    bool Failed() const { return failed_; }

private:
    benchmark::BenchmarkReporter* shown_ = benchmark::CreateDefaultDisplayReporter(); // the library's own
    bool failed_ = false;
};

inline int RunBenchmarks(int argc, char** argv)
{
    const RunProgramFolder folder;
    if (!folder.Made()) {
        return 2;
    }
    benchmark::Initialize(&argc, argv);
    FailureNotingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return reporter.Failed() ? 1 : 0;
}
