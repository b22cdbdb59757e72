// The main of the benchmark programs that need Qt's windows (offscreen) or its event loop:
// started with a measuring process's option, it runs that process; else the benchmarks, with
// the heap as korvel keeps it.
#include "BenchApplication.h"
#include "MeasuringProcess.h"
#include "RunBenchmarks.h"
#include "ThreadStopwatch.h"

#include "platform/runtime/HeapPolicy.h"

#include <algorithm>
#include <cstdlib>

bool BenchApplication::notify(QObject* receiver, QEvent* event)
{
    if (!timing) {
        return QApplication::notify(receiver, event);
    }
    const ThreadStopwatch watch;
    const bool handled = QApplication::notify(receiver, event);
    longestSeconds = std::max(longestSeconds, watch.Seconds());
    return handled;
}

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    BenchApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    if (const auto status = MeasuringProcess::RunNamed(argc, argv)) {
        return *status;
    }
    HeapPolicy::KeepFreedMemory();
    return RunBenchmarks(argc, argv);
}
