#pragma once
// The one way into the program's own code from a window event, a menu click or a timer:
// no exception may cross the event loop, so each entry runs through here, and a failure
// goes to the report that the program installs (the trace and a message box titled with
// its name). Until one is installed a failure is written to the log.
#include <functional>
#include <string>

class EventEntry {
public:
    using Report = std::function<void(const std::string& description)>;

    // Runs the handler; an exception ends it and is reported, never rethrown.
    static void Run(const std::function<void()>& handler);
    // Where failures go from now on; an empty report restores the log.
    static void SetReport(Report report);
};
