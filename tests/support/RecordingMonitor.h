#pragma once
// A progress monitor that records every status text with its minimum time ("text / 0.2"),
// the time written with "." as the decimal point whatever the locale.
#include "core/IProgressMonitor.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

class RecordingMonitor final : public IProgressMonitor {
public:
    void UpdateStatus(const std::string& message, float minDisplayTime) override
    {
        std::array<char, 48> time{};
        const auto written =
            std::to_chars(time.data(), time.data() + time.size(), minDisplayTime, std::chars_format::fixed, 1);
        shown.push_back(message + " / " + std::string(time.data(), written.ptr));
    }
    std::vector<std::string> shown;
};
