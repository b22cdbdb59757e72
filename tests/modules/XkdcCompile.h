#pragma once
// Compiles a module definition with the built xkdc, headless, in the definition's folder.
#include <string>

struct XkdcOutcome {
    bool succeeded = false;
    std::string failureReport; // what xkdc writes to standard error
};

// What xkdc makes of the definition; a process that does not run becomes a test failure.
XkdcOutcome RunCompile(const std::string& folder, const std::string& definitionFile);

// True when xkdc reports success; its error report becomes a test failure otherwise.
bool CompileModule(const std::string& folder, const std::string& definitionFile);
