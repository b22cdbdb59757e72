/*
 * Opens a file without blocking and keeps its descriptor together with the stamp that
 * FileSystem::StampOfOpen gave at the open. Reads go through pread at explicit offsets, so no
 * shared file position is involved. Unchanged compares a fresh stamp with the kept one. A failed
 * open raises FileNotFound for a missing path, and PathFileAccess otherwise, adding the file's
 * kind when one is known.
 */
#include "platform/files/ReadOnlyFile.h"

#include "platform/runtime/RuntimeError.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Names the kind for the error message; any mode not listed, a regular file included, comes out as
// unknown.
std::filesystem::file_type TypeOf(mode_t mode)
{
    using Type = std::filesystem::file_type;
    if (S_ISDIR(mode)) {
        return Type::directory;
    }
    if (S_ISFIFO(mode)) {
        return Type::fifo;
    }
    if (S_ISSOCK(mode)) {
        return Type::socket;
    }
    if (S_ISCHR(mode)) {
        return Type::character;
    }
    return S_ISBLK(mode) ? Type::block : Type::unknown;
}

} // namespace

std::shared_ptr<const ReadOnlyFile> ReadOnlyFile::Open(const std::string& path, const std::string& source)
{
    // Without waiting: a pipe put in a file's place would hold an ordinary open until some
    // writer came.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    if (descriptor < 0) {
        // ENOTDIR means some folder on the path is not a folder, so the file counts as missing.
        if (errno == ENOENT || errno == ENOTDIR) {
            throw RuntimeError(Errors::FileNotFound, source, path, {path});
        }
        // A socket cannot be opened at all: its kind is named all the same.
        const bool named = ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
        throw RuntimeError(Errors::PathFileAccess, source,
                           named ? path + ": " + FileSystem::KindOf(TypeOf(info.st_mode)) : path, {path});
    }
    // A descriptor that yields no stamp is refused. Its kind is read from the open descriptor, so
    // the message names what was actually opened even if the path has changed since.
    const auto stamp = FileSystem::StampOfOpen(descriptor);
    if (!stamp) {
        const bool named = ::fstat(descriptor, &info) == 0;
        ::close(descriptor);
        throw RuntimeError(Errors::PathFileAccess, source,
                           named ? path + ": " + FileSystem::KindOf(TypeOf(info.st_mode)) : path, {path});
    }
    // The constructor is private, so make_shared cannot reach it and the object is made with new.
    return std::shared_ptr<const ReadOnlyFile>(new ReadOnlyFile(descriptor, path, *stamp));
}

ReadOnlyFile::ReadOnlyFile(int descriptor, std::string path, FileStamp stamp)
    : descriptor_(descriptor), path_(std::move(path)), stamp_(stamp)
{
}

ReadOnlyFile::~ReadOnlyFile()
{
    ::close(descriptor_);
}

bool ReadOnlyFile::Unchanged() const
{
    const auto now = FileSystem::StampOfOpen(descriptor_);
    // A stamp that can no longer be taken counts as changed.
    return now && *now == stamp_;
}

bool ReadOnlyFile::ReadAt(std::int64_t offset, std::span<std::uint8_t> buffer) const
{
    std::size_t done = 0;
    while (done < buffer.size()) {
        // pread may return fewer bytes than asked. For a 100-byte buffer, a first pread of 60 is
        // followed by one of 40 at offset plus 60.
        const ssize_t got = ::pread(descriptor_, buffer.data() + done, buffer.size() - done,
                                    static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file ended before the buffer was full.
        if (got <= 0) {
            return false;
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}
