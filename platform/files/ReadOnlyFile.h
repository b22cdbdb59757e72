#pragma once
// A regular file held open for reading: every read comes from the file that was opened,
// whatever becomes of its path afterwards (replaced, removed, a pipe put in its place).
#include "platform/files/FileSystem.h"

#include <cstdint>
#include <memory>
#include <span>
#include <string>

class ReadOnlyFile {
public:
    // Opens the file at the path, a link followed, without waiting on it. A missing file
    // raises 53; anything but a regular file (a folder, a named pipe, a socket, a device)
    // raises 75 naming what it is, and so does a file that cannot be opened.
    static std::shared_ptr<const ReadOnlyFile> Open(const std::string& path, const std::string& source);
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    const std::string& Path() const { return path_; }
    // Which file it is, and how long, as it was when opened.
    const FileStamp& Stamp() const { return stamp_; }
    std::int64_t Length() const { return stamp_.Length; }
    // Fills the buffer from the byte at the offset; false when the file ends first or cannot
    // be read.
    bool ReadAt(std::int64_t offset, std::span<std::uint8_t> buffer) const;
    // Whether the file still has the length and the time of its last change that it had when
    // opened: a file written in place since (truncated and filled anew, say) has not, and
    // the bytes at an offset are no longer those that were there.
    bool Unchanged() const;

private:
    // Maps what it opened.
    friend class MappedFile;

    ReadOnlyFile(int descriptor, std::string path, FileStamp stamp);

    int descriptor_;
    std::string path_;
    FileStamp stamp_;
};
