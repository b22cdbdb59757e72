#pragma once
// The program folder and the folders below it: the installed and the user's modules and the
// cache, which holds the state of the user's games. Folders end in "/".
#include <cstddef>
#include <span>
#include <string>

class CProgramFolders {
public:
    // The program folder: $KORVEL_HOME, else the executable's folder when it is writable,
    // else $XDG_DATA_HOME/korvel (default ~/.local/share/korvel).
    static std::string GetAppPath();
    static std::string GetModuleDir();
    static std::string GetUserModuleDir();
    static std::string GetCacheDir();
    // Whoever creates the cache folder makes it 0700, and every file in it is 0600. Creates
    // the folder when it is missing; false when it cannot be made.
    static bool BuildCacheDir();
    // Writes a file of the cache folder whole through a temporary file, mode 0600 and
    // without waiting for the disk (nothing reads it after a restart); false on failure,
    // which leaves any older file as it was.
    static bool WriteCacheFile(const std::string& path, std::span<const std::byte> bytes);
};
