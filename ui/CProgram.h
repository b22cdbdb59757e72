#pragma once
// korvel's run from start to end: the start-up with the claim on the cache folder, the
// splash, the root with the program's managers and windows, the main window, the command
// line; the event loop; and, after the loop has returned, the unload of the main window and
// the disposal of the root, so that no window is destroyed under its own handler.
#include "platform/runtime/MonotonicClock.h"

#include <memory>
#include <string>
#include <vector>

class CGui;
class ContextMenu;
class PointerPosition;
class ScreenPointer;
class mdiMain;

class CProgram {
public:
    struct Services {
        std::shared_ptr<ScreenPointer> pointer;   // the application-wide pointer
        std::shared_ptr<ContextMenu> popupScreen; // shows the shared popup menu
        std::shared_ptr<PointerPosition> pointerPosition;
        std::shared_ptr<const MonotonicClock> statusClock = MonotonicClock::System();
    };

    explicit CProgram(Services services);
    ~CProgram();
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    // Start-up: returns once the main window shows and the command line has been handled.
    void Main(const std::vector<std::string>& arguments);
    // Runs the event loop until the main window has closed, then unloads it, disposes of
    // the root and ends the claim on the cache folder.
    void Run();

    std::shared_ptr<mdiMain> MainWindow() const { return mainMdi_; }

private:
    class Managers;

    // The window holder that the root makes last: every window and dialog, none loaded.
    std::shared_ptr<CGui> CreateGui();

    Services services_;
    std::shared_ptr<mdiMain> mainMdi_;
};
