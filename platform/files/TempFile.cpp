#include "platform/files/TempFile.h"

#include "platform/files/FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Tries before giving up on finding a free name, as mkstemp does.
constexpr int kNameAttempts = 100;

// "QX" and six letters or digits, the names that mkstemp gives the program's temporary files.
std::string TemporaryName()
{
    static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kCharacters - 2);
    std::string name = "QX";
    for (int i = 0; i < 6; ++i) {
        name += kCharacters[pick(random)];
    }
    return name;
}

} // namespace

TempFile::TempFile(int descriptor, std::string folder, std::string path, bool named)
    : descriptor_(descriptor), folder_(std::move(folder)), path_(std::move(path)), named_(named)
{
}

TempFile::~TempFile()
{
    Close();
    if (named_) {
        ::unlink(path_.c_str());
    }
}

std::unique_ptr<TempFile> TempFile::Create(const std::string& folder)
{
    const std::string where = FileSystem::WithSlash(folder.empty() ? "." : folder);
    const int unnamed = ::open(where.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (unnamed >= 0) {
        // The file is reached, and named, through its link in /proc: without it an unnamed
        // file is of no use.
        std::string path = "/proc/self/fd/" + std::to_string(unnamed);
        if (::access(path.c_str(), F_OK) == 0) {
            return std::unique_ptr<TempFile>(new TempFile(unnamed, where, std::move(path), false));
        }
        ::close(unnamed);
    }
    std::string pattern = where + "QX" + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int named = ::mkostemp(name.data(), O_CLOEXEC); // O_EXCL, mode 0600
    if (named < 0) {
        return nullptr;
    }
    return std::unique_ptr<TempFile>(new TempFile(named, where, name.data(), true));
}

bool TempFile::Write(std::span<const std::byte> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor_, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

bool TempFile::Flush()
{
    return ::fsync(descriptor_) == 0;
}

bool TempFile::SetMode(unsigned mode)
{
    return ::fchmod(descriptor_, static_cast<mode_t>(mode)) == 0;
}

bool TempFile::Publish(const std::string& target)
{
    if (named_) {
        if (!Close() || ::rename(path_.c_str(), target.c_str()) != 0) {
            return false; // the file goes with the object
        }
        named_ = false;
        return true;
    }
    // There is no replacing link: the file takes a free temporary name for the moment
    // between its link and the rename.
    std::string name;
    for (int attempt = 1;; ++attempt) {
        name = folder_ + TemporaryName();
        if (::linkat(AT_FDCWD, path_.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            break;
        }
        if (errno != EEXIST || attempt == kNameAttempts) {
            return false;
        }
    }
    // Renamed at once, so that the name stays for as short a moment as the system allows.
    if (::rename(name.c_str(), target.c_str()) == 0) {
        Close();
        return true;
    }
    const int reason = errno;
    ::unlink(name.c_str());
    errno = reason;
    return false;
}

bool TempFile::Close()
{
    if (descriptor_ < 0) {
        return true;
    }
    const int descriptor = descriptor_;
    descriptor_ = -1;
    return ::close(descriptor) == 0;
}
