#pragma once
// The program folder and the folders below it: the installed and the user's modules and the
// cache, which holds the state of the user's games. Folders end in "/".
#include "platform/files/FileSystem.h"

#include <cstddef>
#include <span>
#include <string>
#include <system_error>

class CProgramFolders {
public:
    // The program folder: $KORVEL_HOME, else the executable's folder when it is writable,
    // else $XDG_DATA_HOME/korvel (default ~/.local/share/korvel).
    static std::string GetAppPath();
    static std::string GetModuleDir();
    static std::string GetUserModuleDir();
    static std::string GetCacheDir();
    // The cache folder is the user's own folder, 0700, and every file in it is 0600. Creates
    // the folder when it is missing and gives an own folder that mode; a link, a file or
    // another user's folder is left alone and refused, so that nothing is written through it.
    static PrivateFolder PrepareCacheDir(std::error_code* error = nullptr);
    // True when the cache folder is ready (PrepareCacheDir).
    static bool BuildCacheDir();
    // Writes a file of the cache folder whole through a temporary file, mode 0600 and
    // without waiting for the disk (nothing reads it after a restart), listed first in the
    // program's claim on the folder; false on failure, which leaves any older file as it was.
    static bool WriteCacheFile(const std::string& path, std::span<const std::byte> bytes);
    // Removes whatever stands in the place of a file of the cache folder: the file, a pipe, a
    // link (not what it leads to) or a folder with all it holds. Nothing reads it again.
    static void RemoveCacheFile(const std::string& path);
};
