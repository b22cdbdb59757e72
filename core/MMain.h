#pragma once
// The one global reference to the application root, through which every object reaches
// it, and its release at the end of the run.
#include "core/CZentavo.h"
#include "platform/runtime/RuntimeError.h"

#include <memory>

// The root, or an empty reference before CreateApp and after DisposeApp.
std::shared_ptr<CZentavo> GetApp();
// Creates the root and makes it reachable through GetApp before its Constructor runs. The
// root's tick counts and deferred calls take their time from the given clock.
std::shared_ptr<CZentavo> CreateApp(std::shared_ptr<const MonotonicClock> time = MonotonicClock::System());
// Disposes the root and drops the global reference.
void DisposeApp();

// What the running root holds, by its getter (&CZentavo::Clock); raises error 91 when there
// is no root or it holds none.
template <class Part>
std::shared_ptr<Part> RootPart(std::shared_ptr<Part> (CZentavo::*getter)() const)
{
    const auto app = GetApp();
    auto part = app ? ((*app).*getter)() : nullptr;
    if (!part) {
        throw RuntimeError(Errors::ObjectNotSet, "GetApp");
    }
    return part;
}
