/*
 * Keeps the installed failure report in one static function object and routes each handler's
 * exception to it, or else to the log.
 */
#include "platform/EventEntry.h"

#include <QtGlobal>

#include <exception>

namespace {

EventEntry::Report& Installed()
{
    static EventEntry::Report report;
    return report;
}

void Deliver(const std::string& description)
{
    if (Installed()) {
        try {
            Installed()(description);
            return;
        } catch (...) {
            // A report that fails itself still must not reach the event loop.
        }
    }
    // Reached with no report installed, or when the report itself threw.
    qCritical("A window event failed: %s", description.c_str());
}

} // namespace

void EventEntry::Run(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        Deliver(error.what());
    } catch (...) {
        // Exceptions not derived from std::exception carry no text to pass on.
        Deliver("unknown error");
    }
}

void EventEntry::SetReport(Report report)
{
    Installed() = std::move(report);
}
