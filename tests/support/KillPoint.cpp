// Preloaded into a process under test, stops it at one chosen call that writes into given
// folders, so that a test can kill it there: a write midway, however it ends, must leave
// nothing behind. Armed by the environment, read at each call so that a forked child can
// arm itself:
//   KORVEL_KILL_FOLDERS  the folders watched, each with its trailing "/", separated by ":"
//   KORVEL_KILL_AT       the number of the watched call to stop after, from 1
//   KORVEL_KILL_REPORT   the descriptor that hears the call's name and a line feed once
//                        the process has stopped there
// A watched call is one that makes, writes, flushes, links, renames or closes a file in a
// watched folder. The process stops after the call has done its work, and waits there to
// be killed. Unarmed, every call passes straight through.
#include <algorithm>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

template <typename Function>
Function Next(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

long watchedCalls = 0;

bool Armed()
{
    return std::getenv("KORVEL_KILL_AT") != nullptr && std::getenv("KORVEL_KILL_FOLDERS") != nullptr;
}

bool InWatchedFolder(const std::string& path)
{
    const std::string folders = std::getenv("KORVEL_KILL_FOLDERS");
    for (std::size_t start = 0; start < folders.size();) {
        const std::size_t end = std::min(folders.find(':', start), folders.size());
        const std::string folder = folders.substr(start, end - start);
        if (!folder.empty() && path.compare(0, folder.size(), folder) == 0 &&
            path.find('/', folder.size()) == std::string::npos) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

// Where the descriptor's file lies; an unnamed file lies in its folder as "#<number>".
std::string PathOf(int descriptor)
{
    char path[4096];
    const std::string link = "/proc/self/fd/" + std::to_string(descriptor);
    const ssize_t length = ::readlink(link.c_str(), path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<std::size_t>(length)) : std::string();
}

// The path with its folder resolved, as the system names it.
std::string Resolved(const char* path)
{
    const std::string text = path;
    const std::size_t slash = text.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : text.substr(0, slash + 1);
    char* real = ::realpath(folder.c_str(), nullptr);
    if (real == nullptr) {
        return text;
    }
    const std::string resolved = std::string(real) + "/" + (slash == std::string::npos ? text : text.substr(slash + 1));
    std::free(real);
    return resolved;
}

// Counts a watched call that has been made, and stops the process after the chosen one.
void Passed(const char* call)
{
    ++watchedCalls;
    if (watchedCalls != std::atol(std::getenv("KORVEL_KILL_AT"))) {
        return;
    }
    const char* report = std::getenv("KORVEL_KILL_REPORT");
    const std::string line = std::string(call) + "\n";
    if (report != nullptr) {
        Next<ssize_t (*)(int, const void*, size_t)>("write")(std::atoi(report), line.data(), line.size());
    }
    for (;;) {
        ::pause();
    }
}

int AfterOpen(const char* call, int descriptor, int flags)
{
    const bool writes = (flags & O_ACCMODE) != O_RDONLY;
    if (descriptor >= 0 && writes && Armed() && InWatchedFolder(PathOf(descriptor))) {
        Passed(call);
    }
    return descriptor;
}

int AfterDescriptorCall(const char* call, int result, int descriptor)
{
    if (result >= 0 && Armed() && InWatchedFolder(PathOf(descriptor))) {
        Passed(call);
    }
    return result;
}

mode_t ModeArgument(int flags, va_list arguments)
{
    return (flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE ? va_arg(arguments, mode_t) : 0;
}

} // namespace

extern "C" {

int open(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return AfterOpen("open", Next<int (*)(const char*, int, ...)>("open")(path, flags, mode), flags);
}

int open64(const char* path, int flags, ...)
{
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = ModeArgument(flags, arguments);
    va_end(arguments);
    return AfterOpen("open", Next<int (*)(const char*, int, ...)>("open64")(path, flags, mode), flags);
}

int mkostemp(char* pattern, int flags)
{
    return AfterOpen("mkostemp", Next<int (*)(char*, int)>("mkostemp")(pattern, flags), O_RDWR);
}

int mkostemp64(char* pattern, int flags)
{
    return AfterOpen("mkostemp", Next<int (*)(char*, int)>("mkostemp64")(pattern, flags), O_RDWR);
}

int mkstemp(char* pattern)
{
    return AfterOpen("mkstemp", Next<int (*)(char*)>("mkstemp")(pattern), O_RDWR);
}

ssize_t write(int descriptor, const void* bytes, size_t count)
{
    const ssize_t written = Next<ssize_t (*)(int, const void*, size_t)>("write")(descriptor, bytes, count);
    if (written >= 0 && Armed() && InWatchedFolder(PathOf(descriptor))) {
        Passed("write");
    }
    return written;
}

int fsync(int descriptor)
{
    return AfterDescriptorCall("fsync", Next<int (*)(int)>("fsync")(descriptor), descriptor);
}

int fchmod(int descriptor, mode_t mode)
{
    return AfterDescriptorCall("fchmod", Next<int (*)(int, mode_t)>("fchmod")(descriptor, mode), descriptor);
}

int close(int descriptor)
{
    // Where the file lies is known only before the close.
    const bool watched = Armed() && InWatchedFolder(PathOf(descriptor));
    const int result = Next<int (*)(int)>("close")(descriptor);
    if (result == 0 && watched) {
        Passed("close");
    }
    return result;
}

int linkat(int fromFolder, const char* from, int toFolder, const char* to, int flags)
{
    const int result =
        Next<int (*)(int, const char*, int, const char*, int)>("linkat")(fromFolder, from, toFolder, to, flags);
    if (result == 0 && Armed() && InWatchedFolder(Resolved(to))) {
        Passed("linkat");
    }
    return result;
}

int rename(const char* from, const char* to)
{
    const int result = Next<int (*)(const char*, const char*)>("rename")(from, to);
    if (result == 0 && Armed() && InWatchedFolder(Resolved(to))) {
        Passed("rename");
    }
    return result;
}

} // extern "C"
