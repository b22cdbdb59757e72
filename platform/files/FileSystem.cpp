#include "platform/files/FileSystem.h"

#include "platform/files/TempFile.h"
#include "platform/text/TextCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Reads until the buffer is full, after which the file must be at its end.
ExactRead FillToEnd(int descriptor, std::span<std::uint8_t> buffer)
{
    std::size_t done = 0;
    while (done < buffer.size()) {
        const ssize_t got = ::read(descriptor, buffer.data() + done, buffer.size() - done);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return ExactRead::NotAFile;
        }
        if (got == 0) {
            return ExactRead::Shorter;
        }
        done += static_cast<std::size_t>(got);
    }
    std::uint8_t beyond = 0;
    ssize_t got = 0;
    do {
        got = ::read(descriptor, &beyond, 1);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        return ExactRead::NotAFile;
    }
    return got == 0 ? ExactRead::Done : ExactRead::Longer;
}

// Fills the buffer from the regular file at the path. Opened without waiting: a pipe put in
// a file's place would hold an ordinary open until some writer came; it is refused instead.
ExactRead ReadRegularFile(const std::string& path, std::span<std::uint8_t> buffer, int flags)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags);
    if (descriptor < 0) {
        return errno == ENOENT ? ExactRead::Missing : ExactRead::NotAFile;
    }
    struct stat info {};
    const ExactRead found =
        ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) ? FillToEnd(descriptor, buffer) : ExactRead::NotAFile;
    ::close(descriptor);
    return found;
}

// The stamp of a regular file from its status; nothing for anything else.
std::optional<FileStamp> StampOfStatus(const struct stat& info)
{
    if (!S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    constexpr std::int64_t kNsPerSecond = 1'000'000'000;
    return FileStamp{.Device = static_cast<std::uint64_t>(info.st_dev),
                     .Inode = static_cast<std::uint64_t>(info.st_ino),
                     .Length = static_cast<std::int64_t>(info.st_size),
                     .ModifiedNs =
                         static_cast<std::int64_t>(info.st_mtim.tv_sec) * kNsPerSecond + info.st_mtim.tv_nsec};
}

// The file that the path leads to through its symbolic links, the path itself when it is
// no link; a loop of links leaves the path as it is.
std::string LinkTarget(const std::string& path)
{
    constexpr int kMaxLinks = 40; // where the system, too, gives up
    std::filesystem::path current(path);
    for (int hop = 0; hop < kMaxLinks; ++hop) {
        std::error_code error;
        const std::filesystem::path next = std::filesystem::read_symlink(current, error);
        if (error) {
            return current.string();
        }
        current = next.is_absolute() ? next : current.parent_path() / next;
    }
    return path;
}

// The length of the UTF-8 character that starts at pos (1 for a malformed byte).
std::size_t CharacterLength(std::string_view text, std::size_t pos)
{
    std::size_t end = pos + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
        ++end;
    }
    return end - pos;
}

// Wildcard matching of texts already in lower case: "*" any run, "?" one character. A "*"
// that fails is retried one character further on, so the work stays quadratic at worst.
bool MatchesWildcard(std::string_view pattern, std::string_view name)
{
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = ++p;
            resumeAt = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            n += CharacterLength(name, n);
        } else if (p < pattern.size() && pattern[p] == name[n]) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            p = starAt;
            resumeAt += CharacterLength(name, resumeAt);
            n = resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

} // namespace

std::string FileSystem::WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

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

bool FileSystem::ReplaceFile(const std::string& target, std::span<const std::byte> bytes, const FileReplacement& how,
                             std::error_code* error)
{
    // The first failure's reason, kept before the clean-up can change errno.
    const auto fail = [error] {
        if (error != nullptr) {
            *error = std::error_code(errno, std::generic_category());
        }
        return false;
    };
    // A link stays a link: the file it leads to is the one replaced, from its own folder.
    const std::filesystem::path replaced(LinkTarget(target));
    const auto file = TempFile::Create(replaced.has_parent_path() ? replaced.parent_path().string() : ".");
    if (!file) {
        return fail();
    }
    // The new file takes the asked permissions, else those of the file being replaced, else
    // the usual ones of a new file.
    unsigned mode = how.Mode;
    struct stat old {};
    if (mode == 0 && ::stat(replaced.c_str(), &old) == 0) {
        mode = old.st_mode & 07777;
    } else if (mode == 0) {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (!file->Write(bytes) || (how.Durable && !file->Flush()) || (!file->SetMode(mode) && how.Mode != 0) ||
        !file->Publish(replaced.string())) {
        return fail();
    }
    return true;
}

std::optional<std::vector<std::byte>> FileSystem::ReadFile(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size < 0 || !file.seekg(0)) {
        return std::nullopt;
    }
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), size);
    if (file.gcount() != size) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<PathStatus> FileSystem::Status(const std::string& path, bool followLink)
{
    struct stat info {};
    if ((followLink ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0) {
        return std::nullopt;
    }
    return PathStatus{S_ISLNK(info.st_mode), S_ISREG(info.st_mode), static_cast<std::int64_t>(info.st_size)};
}

std::optional<FileStamp> FileSystem::Stamp(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        return std::nullopt;
    }
    return StampOfStatus(info);
}

std::optional<FileStamp> FileSystem::StampOfOpen(int descriptor)
{
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        return std::nullopt;
    }
    return StampOfStatus(info);
}

std::string FileSystem::KindOf(std::filesystem::file_type type)
{
    switch (type) {
    case std::filesystem::file_type::directory: return "a folder";
    case std::filesystem::file_type::fifo: return "a named pipe";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character: return "a device";
    case std::filesystem::file_type::socket: return "a socket";
    default: return "no regular file";
    }
}

ExactRead FileSystem::ReadExactly(const std::string& path, std::span<std::uint8_t> buffer)
{
    return ReadRegularFile(path, buffer, 0);
}

ExactRead FileSystem::ReadOwnFileExactly(const std::string& path, std::span<std::uint8_t> buffer)
{
    return ReadRegularFile(path, buffer, O_NOFOLLOW);
}

bool FileSystem::IsWritableDir(const std::string& folder)
{
    std::error_code error;
    return std::filesystem::is_directory(folder, error) && ::access(folder.c_str(), W_OK | X_OK) == 0;
}

PrivateFolder FileSystem::PreparePrivateFolder(const std::string& folder, unsigned mode, std::error_code* error)
{
    const auto fail = [error] {
        if (error != nullptr) {
            *error = std::error_code(errno, std::generic_category());
        }
        return PrivateFolder::Failed;
    };
    // Without its trailing "/", so that a link is looked at rather than followed.
    std::string path = folder;
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            return fail();
        }
        std::error_code created;
        std::filesystem::create_directories(path, created);
        if (created) {
            errno = created.value();
            return fail();
        }
        if (::lstat(path.c_str(), &info) != 0) {
            return fail();
        }
    }
    if (S_ISLNK(info.st_mode)) {
        return PrivateFolder::Link;
    }
    if (!S_ISDIR(info.st_mode)) {
        return PrivateFolder::NotAFolder;
    }
    if (info.st_uid != ::geteuid()) {
        return PrivateFolder::OtherOwner;
    }
    if ((info.st_mode & 07777) != mode && ::chmod(path.c_str(), static_cast<mode_t>(mode)) != 0) {
        return fail();
    }
    return PrivateFolder::Ready;
}

std::vector<std::string> FileSystem::ListFiles(const std::string& folder, const std::string& pattern)
{
    const std::string wanted = TextCodec::Lower(pattern);
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        if (name.empty() || name.front() == '.' || !it->is_regular_file(typeError)) {
            continue;
        }
        if (MatchesWildcard(wanted, TextCodec::Lower(name))) {
            names.push_back(std::move(name));
        }
    }
    // Names equal but for case keep a fixed order rather than whatever order the folder gave.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = TextCodec::CompareIgnoringCase(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return names;
}

bool FileSystem::FileExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_regular_file(path, error);
}

bool FileSystem::DirExists(const std::string& path)
{
    std::error_code error;
    return !path.empty() && std::filesystem::is_directory(path, error);
}

std::string FileSystem::CurrentDir()
{
    std::error_code error;
    return WithSlash(std::filesystem::current_path(error).string());
}

void FileSystem::ParsePath(const std::string& path, std::string& folder, std::string& name, std::string& extension)
{
    folder.clear();
    name.clear();
    extension.clear();
    std::string rest = path;
    if (const std::size_t slash = path.rfind('/'); slash != std::string::npos) {
        folder = path.substr(0, slash + 1);
        rest = path.substr(slash + 1);
    }
    if (rest.empty()) {
        return;
    }
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string::npos) {
        name = rest;
    } else {
        name = rest.substr(0, dot);
        extension = rest.substr(dot + 1);
    }
}
