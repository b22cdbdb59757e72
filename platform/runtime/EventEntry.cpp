#include "platform/runtime/EventEntry.h"

#include "platform/runtime/Refusal.h"
#include "platform/runtime/RuntimeError.h"

#include <QtGlobal>

#include <exception>

namespace {

EventEntry::FailureReport& Installed()
{
    static EventEntry::FailureReport report;
    return report;
}

EventEntry::Report& InstalledRefusalReport()
{
    static EventEntry::Report report;
    return report;
}

EventEntry::Settled& InstalledSettled()
{
    static EventEntry::Settled settled;
    return settled;
}

// How many entries are running, one inside the other.
int& Depth()
{
    static int depth = 0;
    return depth;
}

void Deliver(const EventEntry::Failure& failure)
{
    if (Installed()) {
        try {
            Installed()(failure);
            return;
        } catch (...) {
            // A report that fails itself still must not reach the event loop.
        }
    }
    qCritical("A window event failed: %s", failure.whole.c_str());
}

void Deliver(const std::string& description)
{
    Deliver({.whole = description, .description = description});
}

void DeliverRefusal(const std::string& words)
{
    if (InstalledRefusalReport()) {
        try {
            InstalledRefusalReport()(words);
            return;
        } catch (...) {
            // Told as a failure instead.
        }
    }
    Deliver(words);
}

void Guarded(const std::function<void()>& handler)
{
    try {
        handler();
    } catch (const Refusal& refusal) {
        DeliverRefusal(std::string(refusal.Words()));
    } catch (const RuntimeError& error) {
        Deliver({.whole = error.what(),
                 .description = error.Description(),
                 .source = error.Source(),
                 .number = error.Number(),
                 .paths = error.Paths()});
    } catch (const std::exception& error) {
        Deliver(error.what());
    } catch (...) {
        Deliver("unknown error");
    }
}

// Counts one entry for as long as it runs, whatever ends it.
class EntryDepth {
public:
    EntryDepth() { ++Depth(); }
    ~EntryDepth() { --Depth(); }
    EntryDepth(const EntryDepth&) = delete;
    EntryDepth& operator=(const EntryDepth&) = delete;
    bool Outermost() const { return Depth() == 1; }
};

} // namespace

void EventEntry::Run(const std::function<void()>& handler)
{
    const EntryDepth depth;
    Guarded(handler);
    // Still counted: what the settled work's own dialogs run stays nested in it.
    if (depth.Outermost() && InstalledSettled()) {
        const Settled settled = InstalledSettled(); // kept whole, should it install another
        Guarded(settled);
    }
}

void EventEntry::SetReport(FailureReport report)
{
    Installed() = std::move(report);
}

void EventEntry::SetRefusalReport(Report report)
{
    InstalledRefusalReport() = std::move(report);
}

void EventEntry::SetSettled(Settled settled)
{
    InstalledSettled() = std::move(settled);
}
