#include "platform/files/ClaimFile.h"

#include "platform/files/FileSystem.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

ClaimFile::ClaimFile(std::string path, int descriptor) : path_(std::move(path)), descriptor_(descriptor)
{
}

ClaimFile::~ClaimFile()
{
    ::close(descriptor_); // gives the lock back; a file not removed stays for the next start to read
}

std::unique_ptr<ClaimFile> ClaimFile::Create(const std::string& path)
{
    const std::filesystem::path target(path);
    const std::string temp = FileSystem::CreateTempFile(target.parent_path().string(), "QX");
    if (temp.empty()) {
        return nullptr;
    }
    // Not inherited by the programs this one starts, which could otherwise keep the claim
    // alive after the program has gone.
    const int descriptor = ::open(temp.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (descriptor < 0 || ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 || ::rename(temp.c_str(), path.c_str()) != 0) {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        ::unlink(temp.c_str());
        return nullptr;
    }
    return std::unique_ptr<ClaimFile>(new ClaimFile(path, descriptor));
}

ClaimFile::Contents ClaimFile::Read(const std::string& path)
{
    Contents contents;
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    struct stat info {};
    if (descriptor < 0) {
        return contents;
    }
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return contents;
    }
    // Another process's lock keeps a shared one out; a lock taken here goes with the close.
    contents.Held = ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    std::string text;
    char block[4096];
    for (ssize_t got; (got = ::read(descriptor, block, sizeof block)) != 0;) {
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        text.append(block, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        if (end > start) {
            contents.Names.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return contents;
}

bool ClaimFile::Add(const std::string& name)
{
    const std::string line = name + "\n";
    // One write of a whole line: O_APPEND puts it at the end in one piece.
    return ::write(descriptor_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
}

void ClaimFile::Remove()
{
    ::unlink(path_.c_str());
}
