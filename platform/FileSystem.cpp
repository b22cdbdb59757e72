#include "platform/FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string WithSlash(std::string folder)
{
    if (folder.empty() || folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

bool WriteAll(int descriptor, std::span<const std::byte> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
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

} // namespace

std::string FileSystem::CreateTempFile(const std::string& folder, const std::string& prefix)
{
    std::string pattern = WithSlash(folder) + prefix + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = ::mkstemp(name.data()); // O_EXCL, mode 0600
    if (descriptor < 0) {
        return "";
    }
    ::close(descriptor);
    return name.data();
}

std::string FileSystem::TempDir()
{
    const char* tmp = std::getenv("TMPDIR");
    return WithSlash(tmp != nullptr && *tmp != '\0' ? tmp : "/tmp");
}

bool FileSystem::ReplaceFile(const std::string& target, std::span<const std::byte> bytes)
{
    const std::filesystem::path targetPath(target);
    const std::string folder = targetPath.has_parent_path() ? targetPath.parent_path().string() : ".";
    const std::string temp = CreateTempFile(folder, "QX");
    if (temp.empty()) {
        return false;
    }
    const int descriptor = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    bool ok = descriptor >= 0 && WriteAll(descriptor, bytes) && ::fsync(descriptor) == 0;
    if (descriptor >= 0) {
        ok = (::close(descriptor) == 0) && ok;
    }
    // Keep the permissions of the file being replaced, else the usual ones of a new file.
    struct stat old {};
    if (ok && ::stat(target.c_str(), &old) == 0) {
        ::chmod(temp.c_str(), old.st_mode & 07777);
    } else if (ok) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(temp.c_str(), 0666 & ~mask);
    }
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        ::unlink(temp.c_str());
    }
    return ok;
}

bool FileSystem::IsWritableDir(const std::string& folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool FileSystem::CreateDirectories(const std::string& folder, unsigned mode)
{
    std::error_code error;
    if (std::filesystem::is_directory(folder, error)) {
        return true;
    }
    std::filesystem::create_directories(folder, error);
    if (error) {
        return false;
    }
    return ::chmod(folder.c_str(), static_cast<mode_t>(mode)) == 0;
}
