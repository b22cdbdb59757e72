#pragma once
// Runs the built xkdc program as a script would: in a given working folder, headless,
// with its own temporary folder, and collects its exit status and both output streams. A
// compile that does not end within minutes is killed.
#include <string>
#include <vector>

struct XkdcResult {
    int exitStatus = -1;
    std::string standardOutput;
    std::string standardError;
    bool watchdogFired = false; // the compile did not end in minutes and was killed
};

XkdcResult RunXkdc(const std::vector<std::string>& arguments, const std::string& workingFolder,
                   const std::string& tempFolder);
