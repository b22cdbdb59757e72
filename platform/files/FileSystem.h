#pragma once
// The few file system services the program needs beyond std::filesystem: file and folder
// tests that never raise, exclusive temporary files, replacing a file through a temporary
// file in its own folder, listing a folder through a wildcard pattern, and splitting a path.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <vector>

// How ReplaceFile writes the new file.
struct FileReplacement {
    // Flushed to the disk before it replaces the target, so that a crash leaves the old file
    // or the new one. Files that nothing reads after a restart need not wait for the disk.
    bool Durable = true;
    // The permission bits of the new file; 0 keeps those of the file it replaces, or gives
    // a new file the usual ones (0666 less the umask).
    unsigned Mode = 0;
};

// What one look at a path tells, without opening it.
struct PathStatus {
    bool Link = false;       // a symbolic link, looked at itself
    bool Regular = false;    // a regular file
    std::int64_t Length = 0; // in bytes
};

// Tells one version of a file from another: which file stands at the path, how long it is and
// when it was last written. A file replaced through a temporary file is another file.
struct FileStamp {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    std::int64_t Length = 0;
    std::int64_t ModifiedNs = 0; // since the epoch
    bool operator==(const FileStamp&) const = default;
};

// What reading a file that must hold a known number of bytes found.
enum class ExactRead {
    Done,     // the file held exactly that many bytes, now in the buffer
    Missing,  // there is no file of that name
    NotAFile, // a pipe, a folder or anything else than a regular file (a link, where links are
              // not followed); or a read error
    Shorter,  // the file ends before the buffer is full
    Longer,   // the file goes on after the buffer is full
};

// What a folder that must be the user's alone turned out to be.
enum class PrivateFolder {
    Ready,      // a folder of the user's, now with the asked mode (made when it was missing)
    Link,       // a symbolic link: nothing is written through it
    NotAFolder, // a file or anything else that is no folder
    OtherOwner, // a folder that belongs to another user
    Failed,     // it could not be made or given its mode
};

class FileSystem {
public:
    // The folder with a trailing "/"; "" (the current folder) stays "".
    static std::string WithSlash(std::string folder);
    // Creates a new empty file "<folder>/<prefix>XXXXXX" exclusively with mode 0600 and
    // returns its path; "" when no file could be created.
    static std::string CreateTempFile(const std::string& folder, const std::string& prefix);
    // The system temporary folder ($TMPDIR, else /tmp), with a trailing "/".
    static std::string TempDir();
    // Writes the bytes whole to a new file in the target's folder and renames it over the
    // target; a target that is a symbolic link stays one, and the file it leads to is
    // replaced. On failure the old target is untouched, no temporary file stays behind, the
    // result is false and the error, when asked for, holds the system's reason. The new file
    // has no name until it is complete (TempFile), so a process killed on the way leaves
    // nothing either.
    static bool ReplaceFile(const std::string& target, std::span<const std::byte> bytes,
                            const FileReplacement& how = {}, std::error_code* error = nullptr);
    // The whole content of a regular file; nothing when it cannot be read to its end.
    static std::optional<std::vector<std::byte>> ReadFile(const std::string& path);
    // Fills the buffer from a file that must hold exactly that many bytes, a link followed,
    // and tells what it found. Reads straight into the buffer, without a stream's own
    // buffer, for callers that read many small files. Nothing but a regular file is read: a
    // pipe or a device in the file's place is refused without waiting on it.
    static ExactRead ReadExactly(const std::string& path, std::span<std::uint8_t> buffer);
    // Fills the buffer from a file that the program wrote itself into a folder of its own, and
    // tells what it found. A symbolic link is not followed, and nothing but a regular file is
    // read: a pipe or a device put in the file's place is refused without waiting on it.
    static ExactRead ReadOwnFileExactly(const std::string& path, std::span<std::uint8_t> buffer);
    // The status of the path, or of the file it leads to when a link is followed; nothing
    // when the path cannot be looked at. One look where std::filesystem needs two for the
    // kind and the length.
    static std::optional<PathStatus> Status(const std::string& path, bool followLink);
    // The stamp of the regular file at the path, a link followed; nothing when there is none.
    static std::optional<FileStamp> Stamp(const std::string& path);
    // The stamp of the regular file open under the descriptor; nothing when it is none.
    static std::optional<FileStamp> StampOfOpen(int descriptor);
    // What a file of the type is, as a message names what stands where a regular file should:
    // "a folder", "a named pipe", "a socket", "a device".
    static std::string KindOf(std::filesystem::file_type type);
    // True for a writable folder.
    static bool IsWritableDir(const std::string& folder);
    // Makes sure the folder is the user's own with exactly the given permission bits:
    // creates it (and its parents) when missing, gives an own folder the mode, and refuses
    // a symbolic link, a file or a folder of another user without touching it. The error,
    // when asked for, holds the system's reason of a failure.
    static PrivateFolder PreparePrivateFolder(const std::string& folder, unsigned mode,
                                              std::error_code* error = nullptr);
    // The names of the plain, non-hidden files of the folder that match the pattern,
    // ascending without regard to case, names equal but for case in byte order. "*" matches
    // any run of characters and "?" one character; letters match without regard to case, as
    // TextCodec compares them. A missing folder lists nothing.
    static std::vector<std::string> ListFiles(const std::string& folder, const std::string& pattern);
    // A regular file (hidden ones included).
    static bool FileExists(const std::string& path);
    // An existing folder, with or without a trailing "/".
    static bool DirExists(const std::string& path);
    // The process's working folder, with a trailing "/".
    static std::string CurrentDir();
    // Splits a path into its folder (with its trailing "/"), name and extension (after the
    // last "." of the last part).
    static void ParsePath(const std::string& path, std::string& folder, std::string& name, std::string& extension);
};
