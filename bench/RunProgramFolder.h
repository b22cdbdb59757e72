#pragma once
// The program folder (and so the cache folder) of one benchmark run: KORVEL_HOME names a
// fresh temporary folder, removed when the run ends.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

class RunProgramFolder {
public:
    RunProgramFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "korvel-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            path_ = pattern;
            ::setenv("KORVEL_HOME", path_.c_str(), 1);
        }
    }
    ~RunProgramFolder()
    {
        std::error_code error;
        if (!path_.empty()) {
            std::filesystem::remove_all(path_, error);
        }
    }
    RunProgramFolder(const RunProgramFolder&) = delete;
    RunProgramFolder& operator=(const RunProgramFolder&) = delete;

    bool Made() const { return !path_.empty(); }

private:
    std::string path_;
};
