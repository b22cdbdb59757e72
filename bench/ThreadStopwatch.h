#pragma once
// The processor time the calling thread has run since the stopwatch was made: the work of
// that thread alone, which the other processes of a busy machine do not lengthen, as they
// lengthen its wall time when they take its processor.
#include "support/ProcessStatus.h"

class ThreadStopwatch {
public:
    double Seconds() const { return ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID) - start_; }

private:
    double start_ = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID);
};
