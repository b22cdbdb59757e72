#pragma once
// A progress monitor that shows nothing, for starting the root in tests.
#include "core/IProgressMonitor.h"

class SilentMonitor final : public IProgressMonitor {
public:
    void UpdateStatus(const std::string&, float) override {}
};
