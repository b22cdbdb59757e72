#pragma once
// Runs a measurement in a fresh process, so that what it takes (its peak memory above all)
// is its own, and hands its result back through a pipe: the result must be a plain record.
#include <optional>
#include <type_traits>

#include <sys/wait.h>
#include <unistd.h>

// The child's result, or nothing when the child failed.
template <class Result, class Measure>
std::optional<Result> MeasuredInChild(Measure&& measure)
{
    static_assert(std::is_trivially_copyable_v<Result>);
    int channel[2];
    if (::pipe(channel) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        const Result result = measure();
        const bool written = ::write(channel[1], &result, sizeof result) == static_cast<ssize_t>(sizeof result);
        ::_exit(written ? 0 : 1);
    }
    ::close(channel[1]);
    Result measured{};
    const bool read =
        child > 0 && ::read(channel[0], &measured, sizeof measured) == static_cast<ssize_t>(sizeof measured);
    ::close(channel[0]);
    int status = 0;
    if (!read || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return std::nullopt;
    }
    return measured;
}
