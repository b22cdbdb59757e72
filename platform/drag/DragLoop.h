#pragma once
// The program's drag and drop: a drag runs whole inside one call, between windows of the
// program only, and carries no more than its source puts in. The main program installs
// the windowed loop; until one is installed no drag can start.
#include <memory>

class DragSourceEvents;

class DragLoop {
public:
    virtual ~DragLoop() = default;
    // Runs a drag for the source and returns once its completion event has run. An error of
    // a handler ends the drag (completing it with no effect) and is raised from here.
    virtual void Run(DragSourceEvents& source) = 0;

    // The installed loop, or an empty reference.
    static std::shared_ptr<DragLoop> Installed();
    static void Install(std::shared_ptr<DragLoop> loop);
};
