#pragma once
// Compiles a module definition with the built xkdc, headless, in the definition's folder.
#include <string>

// True when xkdc reports success; its error report becomes a test failure otherwise.
bool CompileModule(const std::string& folder, const std::string& definitionFile);
