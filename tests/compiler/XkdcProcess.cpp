/*
 * Runs the program at XKDC_PATH in a forked child, with a filtered environment and the given
 * working folder, sending its standard output and error into files in a temporary folder and
 * reading its input from /dev/null. A helper thread waits for the child while the caller's
 * whileRunning hook receives the process id. After the hook returns, the caller waits at most five
 * minutes before killing the child. The result holds both captured streams and the exit status,
 * which is -1 when the fork failed or the child was killed or signalled.
 */
#include "XkdcProcess.h"

#include "support/TempDir.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <future>

extern char** environ;

XkdcResult RunXkdc(const std::vector<std::string>& arguments, const std::string& workingFolder,
                   const std::string& tempFolder, const std::function<void(pid_t)>& whileRunning)
{
    const TempDir captures;
    const std::string outPath = captures.Path() + "stdout";
    const std::string errPath = captures.Path() + "stderr";

    // The environment of the test minus any display, with the temporary folder given.
    std::vector<std::string> environment;
    // Each of these four variables is dropped before two are added back, so the child sees TMPDIR
    // and QT_QPA_PLATFORM once each, with these values, and no display variable at all.
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string variable = *entry;
        if (!variable.starts_with("DISPLAY=") && !variable.starts_with("WAYLAND_DISPLAY=") &&
            !variable.starts_with("TMPDIR=") && !variable.starts_with("QT_QPA_PLATFORM=")) {
            environment.push_back(variable);
        }
    }
    environment.push_back("TMPDIR=" + tempFolder);
    environment.push_back("QT_QPA_PLATFORM=offscreen");

    std::vector<std::string> argv = {XKDC_PATH};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The pointer arrays are built before the fork and point into argv and environment, so neither
    // vector may change size afterwards.
    std::vector<char*> argvPointers;
    for (std::string& argument : argv) {
        argvPointers.push_back(argument.data());
    }
    argvPointers.push_back(nullptr);
    std::vector<char*> environmentPointers;
    for (std::string& variable : environment) {
        environmentPointers.push_back(variable.data());
    }
    environmentPointers.push_back(nullptr);

    XkdcResult result;
    const pid_t child = ::fork();
    if (child == 0) {
        const int out = ::open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = ::open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int in = ::open("/dev/null", O_RDONLY);
        // Any failed step ends the child with 127, and so does a failed execve, so the caller sees
        // exit status 127 in either case.
        if (out < 0 || err < 0 || in < 0 || ::dup2(out, 1) < 0 || ::dup2(err, 2) < 0 || ::dup2(in, 0) < 0 ||
            ::chdir(workingFolder.c_str()) != 0) {
            ::_exit(127);
        }
        ::execve(argvPointers[0], argvPointers.data(), environmentPointers.data());
        ::_exit(127);
    }
    // A compile that never ends (one waiting on a pipe) is ended by the watchdog and fails
    // the test instead of holding it.
    constexpr auto kWatchdog = std::chrono::minutes(5);
    auto waited = std::async(std::launch::async, [child] {
        int status = 0;
        return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    });
    if (child > 0 && whileRunning) {
        whileRunning(child);
    }
    if (child > 0 && waited.wait_for(kWatchdog) == std::future_status::timeout) {
        ::kill(child, SIGKILL);
        result.watchdogFired = true;
    }
    result.exitStatus = waited.get();
    result.standardOutput = TempDir::ReadFile(outPath);
    result.standardError = TempDir::ReadFile(errPath);
    return result;
}
