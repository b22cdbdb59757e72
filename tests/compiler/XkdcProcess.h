#pragma once
// Runs the built xkdc program as a script would: in a given working folder, headless,
// with its own temporary folder, and collects its exit status and both output streams. A
// compile that does not end within minutes is killed.
#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

struct XkdcResult {
    int exitStatus = -1;
    std::string standardOutput;
    std::string standardError;
    bool watchdogFired = false; // the compile did not end in minutes and was killed
};

// whileRunning, when given, is called with the compile's process id once it has started.
XkdcResult RunXkdc(const std::vector<std::string>& arguments, const std::string& workingFolder,
                   const std::string& tempFolder, const std::function<void(pid_t)>& whileRunning = {});
