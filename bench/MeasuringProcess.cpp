/*
 * Runs a measurement in a fresh child process of the same executable and reads its figures back.
 * Each MeasuringProcess registers itself when constructed; Output starts this executable again
 * through the shell with the option and quoted arguments and collects its standard output; in the
 * child, RunNamed matches argv to a registered process and runs its measure, which writes figures
 * with Print; Figures parses them back in the parent.
 */
#include "MeasuringProcess.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <utility>

namespace {

std::vector<const MeasuringProcess*>& Registered()
{
    // A function-local static is built on first use, so registering from namespace-scope objects
    // in other files does not depend on their construction order.
    static std::vector<const MeasuringProcess*> processes;
    return processes;
}

// The argument as one word for the shell.
std::string Quoted(const std::string& argument)
{
    // Closes the quote, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
    std::string quoted = "'";
    for (const char c : argument) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

} // namespace

MeasuringProcess::MeasuringProcess(std::string option, int arguments, Measure measure)
    : option_(std::move(option)), arguments_(arguments), measure_(std::move(measure))
{
    Registered().push_back(this);
}

std::optional<std::string> MeasuringProcess::Output(const std::vector<std::string>& arguments) const
{
    std::string command = Quoted(std::filesystem::read_symlink("/proc/self/exe").string()) + " " + option_;
    for (const std::string& argument : arguments) {
        command += " " + Quoted(argument);
    }
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr) {
        return std::nullopt;
    }
    std::string output;
    char buffer[4096];
    for (std::size_t read = 0; (read = std::fread(buffer, 1, sizeof buffer, child)) > 0;) {
        output.append(buffer, read);
    }
    // A nonzero exit, such as a timed-out open returning 1, discards any output already read.
    if (::pclose(child) != 0) {
        return std::nullopt;
    }
    return output;
}

void MeasuringProcess::Print(const std::vector<double>& figures)
{
    std::string line;
    for (const double figure : figures) {
        char text[64];
        // The shortest form that reads back as the same double, so Figures recovers it exactly.
        const auto end = std::to_chars(text, text + sizeof text, figure).ptr;
        line += (line.empty() ? "" : " ") + std::string(text, end);
    }
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

std::optional<std::vector<double>> MeasuringProcess::Figures(const std::string& output, std::size_t count)
{
    std::vector<double> figures;
    const char* next = output.data();
    const char* const end = output.data() + output.size();
    while (true) {
        while (next != end && (*next == ' ' || *next == '\n')) {
            ++next;
        }
        if (next == end) {
            break;
        }
        double figure = 0;
        const auto [after, error] = std::from_chars(next, end, figure);
        if (error != std::errc()) {
            return std::nullopt;
        }
        figures.push_back(figure);
        next = after;
    }
    // Any stray printed number makes the count differ and the whole output is rejected.
    if (figures.size() != count) {
        return std::nullopt;
    }
    return figures;
}

std::optional<int> MeasuringProcess::RunNamed(int argc, char** argv)
{
    for (const MeasuringProcess* process : Registered()) {
        // Program name, option, then exactly the arguments: "--open-board large distinct" gives
        // argc 4.
        if (argc == 2 + process->arguments_ && argv[1] == process->option_) {
            return process->measure_(std::vector<std::string>(argv + 2, argv + argc));
        }
    }
    return std::nullopt;
}
