/*
 * Holds the installed loop in a function-local static; Install replaces it, and an empty reference
 * leaves no loop installed.
 */
#include "platform/drag/DragLoop.h"

namespace {

std::shared_ptr<DragLoop>& Current()
{
    static std::shared_ptr<DragLoop> loop;
    return loop;
}

} // namespace

std::shared_ptr<DragLoop> DragLoop::Installed()
{
    return Current();
}

void DragLoop::Install(std::shared_ptr<DragLoop> loop)
{
    Current() = std::move(loop);
}
