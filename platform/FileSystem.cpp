/*
 * Wraps POSIX calls for what std::filesystem leaves out: exclusive temporary files, replacing a
 * file by writing a temporary file beside it and renaming it over the target, reading a whole
 * file, preparing a folder owned by the user and listing files by wildcard. Failures come back as
 * an empty string, false, nullopt or a PrivateFolder value, and ReplaceFile and
 * PreparePrivateFolder also copy errno into an optional error_code. Pattern and names are both
 * lower-cased through TextCodec before matching.
 */
#include "platform/FileSystem.h"

#include "platform/TextCodec.h"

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

bool WriteAll(int descriptor, std::span<const std::byte> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so the loop resumes after what it took.
        const ssize_t written = ::write(descriptor, bytes.data() + done, bytes.size() - done);
        if (written < 0) {
            // A signal interrupting the write is retried; any other error returns false with errno
            // set.
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        done += static_cast<std::size_t>(written);
    }
    return true;
}

// The length of the UTF-8 character that starts at pos (1 for a malformed byte).
std::size_t CharacterLength(std::string_view text, std::size_t pos)
{
    // Counts the byte at pos and each continuation byte (10xxxxxx) after it, so a two-byte
    // character at pos 0 gives 2.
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
    // Example: "a*c" against "abc": "a" matches, "*" records starAt 2 and resumeAt 1, "c" fails on
    // "b", so the star takes one more character and the match resumes at "c", which succeeds.
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = ++p;
            resumeAt = n;
        } else if (p < pattern.size() && pattern[p] == '?') {
            ++p;
            // "?" takes a whole UTF-8 character, while literal bytes are compared one at a time.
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
    // Trailing stars match the empty rest, so "a*" matches "a".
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
    // mkstemp replaces the six trailing X's in place, hence the writable, NUL-ended copy.
    std::string pattern = WithSlash(folder) + prefix + "XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = ::mkstemp(name.data()); // O_EXCL, mode 0600
    if (descriptor < 0) {
        // mkstemp leaves errno set, which ReplaceFile reads.
        return "";
    }
    ::close(descriptor);
    // Only the path is returned; the empty file stays for the caller to reopen.
    return name.data();
}

std::string FileSystem::TempDir()
{
    const char* tmp = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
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
    const std::filesystem::path targetPath(target);
    // A bare file name gets "." so the temporary file lands beside the target, on its file system,
    // which rename needs.
    const std::string folder = targetPath.has_parent_path() ? targetPath.parent_path().string() : ".";
    const std::string temp = CreateTempFile(folder, "QX");
    if (temp.empty()) {
        return fail();
    }
    bool ok = true;
    // Opened without O_CREAT: the file that mkstemp made must still be there.
    const int descriptor = ::open(temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    // Durable flushes the bytes to disk before the rename, so the renamed file holds the written
    // data.
    if (descriptor < 0 || !WriteAll(descriptor, bytes) || (how.Durable && ::fsync(descriptor) != 0)) {
        ok = fail();
    }
    // A failing close can report a delayed write error; it is recorded only when nothing failed
    // before, so the first reason is kept.
    if (descriptor >= 0 && ::close(descriptor) != 0 && ok) {
        ok = fail();
    }
    // The temporary file is 0600; it takes the asked permissions, else those of the file
    // being replaced, else the usual ones of a new file.
    struct stat old {};
    if (ok && how.Mode != 0) {
        // fail() returns false, so a failed chmod clears ok with its reason recorded.
        ok = ::chmod(temp.c_str(), static_cast<mode_t>(how.Mode)) == 0 || fail();
    } else if (ok && ::stat(target.c_str(), &old) == 0) {
        ::chmod(temp.c_str(), old.st_mode & 07777);
    } else if (ok) {
        // umask can only be read by setting it, so it is set to 0 and restored at once; umask 022
        // gives 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(temp.c_str(), 0666 & ~mask);
    }
    // The target changes only here, in one rename.
    ok = ok && (::rename(temp.c_str(), target.c_str()) == 0 || fail());
    // Every failure after the temporary file exists removes it.
    if (!ok) {
        ::unlink(temp.c_str());
    }
    return ok;
}

std::optional<std::vector<std::byte>> FileSystem::ReadFile(const std::string& path)
{
    std::error_code error;
    // Folders, devices and missing paths all give nullopt.
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    // Opened at the end so that tellg gives the size.
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size < 0 || !file.seekg(0)) {
        return std::nullopt;
    }
    std::vector<std::byte> bytes(static_cast<std::size_t>(size));
    file.read(reinterpret_cast<char*>(bytes.data()), size);
    // A file that shrank after it was sized reads short and gives nullopt.
    if (file.gcount() != size) {
        return std::nullopt;
    }
    return bytes;
}

bool FileSystem::IsWritableDir(const std::string& folder)
{
    std::error_code error;
    // access checks write and search permission with the real user and group ids.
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
    // Stops at one character, so "/" stays "/".
    while (path.size() > 1 && path.back() == '/') {
        path.pop_back();
    }
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        // Only a missing path is created; any other lstat failure is returned.
        if (errno != ENOENT) {
            return fail();
        }
        std::error_code created;
        std::filesystem::create_directories(path, created);
        if (created) {
            // create_directories reports through its error_code, so its value goes to errno for
            // fail().
            errno = created.value();
            return fail();
        }
        // Checked again, so that what now stands at the path is judged.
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
    // A folder owned by another user is refused, not taken over.
    if (info.st_uid != ::geteuid()) {
        return PrivateFolder::OtherOwner;
    }
    // chmod runs only when the bits differ; mode 0700 on a 0755 folder sets it to 0700.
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
    // An iteration error ends the listing with the names found so far; an empty folder means the
    // current one.
    for (std::filesystem::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end;
         it.increment(error)) {
        std::string name = it->path().filename().string();
        std::error_code typeError;
        // Dot-files, non-regular entries and entries whose type cannot be read are skipped.
        if (name.empty() || name.front() == '.' || !it->is_regular_file(typeError)) {
            continue;
        }
        if (MatchesWildcard(wanted, TextCodec::Lower(name))) {
            names.push_back(std::move(name));
        }
    }
    return names;
}
