#pragma once
// A measurement taken in a fresh process, so that it starts from a heap and a peak memory of
// its own: the benchmark program starts itself again with the option and its arguments, and
// the measuring function prints the figures on standard output.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class MeasuringProcess {
public:
    using Measure = std::function<int(const std::vector<std::string>& arguments)>;

    // Declared at namespace scope: the program started with the option and that many
    // arguments after it runs measure, and ends with what it returns.
    MeasuringProcess(std::string option, int arguments, Measure measure);
    MeasuringProcess(const MeasuringProcess&) = delete;
    MeasuringProcess& operator=(const MeasuringProcess&) = delete;

    // What a fresh process of this program printed, started with the option and the
    // arguments; none when it could not start or ended with another status than 0.
    std::optional<std::string> Output(const std::vector<std::string>& arguments = {}) const;

    // Figures as the measuring function prints them and the benchmark reads them back: in
    // one line, "." the decimal point in any locale.
    static void Print(const std::vector<double>& figures);
    // The figures of the output, exactly that many; none otherwise.
    static std::optional<std::vector<double>> Figures(const std::string& output, std::size_t count);

    // Runs the measuring process that the command line names; none when it names none.
    static std::optional<int> RunNamed(int argc, char** argv);

private:
    std::string option_;
    int arguments_;
    Measure measure_;
};
