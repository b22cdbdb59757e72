#pragma once
// A status line that shows a text for at least a given number of seconds before the
// next text may replace it.
#include <string>

class IProgressMonitor {
public:
    virtual ~IProgressMonitor() = default;
    virtual void UpdateStatus(const std::string& message, float minDisplayTime) = 0;
};
