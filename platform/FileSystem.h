#pragma once
// The few file system services the program needs beyond std::filesystem: exclusive
// temporary files and replacing a file through a temporary file in its own folder.
#include <cstddef>
#include <span>
#include <string>

class FileSystem {
public:
    // Creates a new empty file "<folder>/<prefix>XXXXXX" exclusively with mode 0600 and
    // returns its path; "" when no file could be created.
    static std::string CreateTempFile(const std::string& folder, const std::string& prefix);
    // The system temporary folder ($TMPDIR, else /tmp), with a trailing "/".
    static std::string TempDir();
    // Writes the bytes whole to a temporary file in the target's folder and renames it
    // over the target. On failure the old target is untouched, no temporary file stays
    // behind and the result is false.
    static bool ReplaceFile(const std::string& target, std::span<const std::byte> bytes);
    // True for a writable folder.
    static bool IsWritableDir(const std::string& folder);
    // Creates a folder (and its parents) with the given permission bits.
    static bool CreateDirectories(const std::string& folder, unsigned mode);
};
