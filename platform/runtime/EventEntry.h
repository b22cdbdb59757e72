#pragma once
// The one way into the program's own code from a window event, a menu click or a timer:
// no exception may cross the event loop, so each entry runs through here, and a failure
// goes to the report that the program installs (the trace and a message box titled with
// its name). Until one is installed a failure is written to the log. A command the program
// refuses (Refusal) is no failure: its words go to the report of refusals, or, until one is
// installed, to the report of failures.
//
// Entries nest while a handler runs an event loop of its own (a dialog, a drag); once the
// outermost one has ended, the work it started has stopped, and the program may tell the
// user what that work left to tell.
#include <functional>
#include <string>
#include <vector>

class EventEntry {
public:
    // What a failure tells: in whole as the trace keeps it, and in its parts, so that the
    // user reads what happened before where and by what number.
    struct Failure {
        // "Class.Member: description (number)" for a RuntimeError, else what it says.
        std::string whole{};
        std::string description{};
        // Those of a RuntimeError; "" and 0 for any other failure.
        std::string source{};
        int number = 0;
        // The paths the description holds as they stand.
        std::vector<std::string> paths{};
    };
    using Report = std::function<void(const std::string& description)>;
    using FailureReport = std::function<void(const Failure& failure)>;
    using Settled = std::function<void()>;

    // Runs the handler; an exception ends it and is reported, never rethrown.
    static void Run(const std::function<void()>& handler);
    // Where failures go from now on; an empty report restores the log.
    static void SetReport(FailureReport report);
    // Where the words of refusals go from now on; an empty report sends them with the failures.
    static void SetRefusalReport(Report report);
    // Runs after each outermost entry, its handler and the report of its failure done;
    // entries inside it count as nested. An empty one runs nothing.
    static void SetSettled(Settled settled);
};
