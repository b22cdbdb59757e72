#pragma once
// A module installation that waits for shutdown: the copy of the chosen module file that
// lies in the cache folder becomes the module file of the install folder. The program keeps
// working with the modules it loaded at start-up, so the file changes only at the end.
#include "core/IShutdownTask.h"

#include <string>

class CInstallModTask final : public IShutdownTask {
public:
    // The cached copy: its file name and its folder, with the trailing "/".
    std::string SourceFile;
    std::string SourcePath;
    // The module file to write: a plain file name, and its folder with the trailing "/".
    std::string InstallFile;
    std::string InstallPath;

    // Puts the cached copy in place of the module file (making the folder when it is
    // missing) and deletes the copy. The old file is replaced in one step, so a failure
    // leaves it as it was. Nothing is reported: failures are only traced.
    void Execute() override;

    // Creates every missing level of the folder; false when the folder already existed or
    // a level failed. Its first level must exist.
    static bool BuildDirectory(const std::string& path);
};
