#pragma once
// A program folder of the test's own, with its modules/ folder, that KORVEL_HOME names while
// it lives; the folder named before is named again when it goes, however the test ends.
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

class ProgramHome {
public:
    ProgramHome()
    {
        if (const char* home = std::getenv("KORVEL_HOME")) {
            previous_ = home;
        }
        std::filesystem::create_directories(folder_.Path() + "modules");
        ::setenv("KORVEL_HOME", folder_.Path().c_str(), 1);
    }
    ~ProgramHome()
    {
        if (previous_) {
            ::setenv("KORVEL_HOME", previous_->c_str(), 1);
        } else {
            ::unsetenv("KORVEL_HOME");
        }
    }
    ProgramHome(const ProgramHome&) = delete;
    ProgramHome& operator=(const ProgramHome&) = delete;

    // The folder's path, with a trailing "/".
    const std::string& Path() const { return folder_.Path(); }
    // Writes a file below the folder and returns its path.
    std::string WriteFile(const std::string& name, const std::string& bytes) const
    {
        return folder_.WriteFile(name, bytes);
    }

private:
    TempDir folder_;
    std::optional<std::string> previous_;
};
