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

std::shared_ptr<CZentavo> CreateApp()
{
    Root() = std::make_shared<CZentavo>();
    return Root();
}

void DisposeApp()
{
    if (auto root = Root()) {
        root->Dispose();
    }
    Root().reset();
}
