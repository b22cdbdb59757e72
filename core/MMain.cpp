/*
 * Holds the root in one function-local static that CreateApp sets, GetApp reads and DisposeApp
 * clears.
 */
#include "core/MMain.h"

namespace {

std::shared_ptr<CZentavo>& Root()
{
    static std::shared_ptr<CZentavo> root;
    return root;
}

} // namespace

std::shared_ptr<CZentavo> GetApp()
{
    return Root();
}

std::shared_ptr<CZentavo> CreateApp(std::shared_ptr<const MonotonicClock> time)
{
    Root() = std::make_shared<CZentavo>(std::move(time));
    return Root();
}

void DisposeApp()
{
    // The reset comes after Dispose, so GetApp still finds the root while it disposes.
    if (auto root = Root()) {
        root->Dispose();
    }
    Root().reset();
}
