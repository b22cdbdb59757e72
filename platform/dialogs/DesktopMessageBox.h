#pragma once
// Shows one message box from a program that runs no Qt application of its own (the module
// compiler): it makes the application for the box alone, on the given platform list, and
// shows nothing when Qt ends up on its offscreen platform (no display could be reached).
#include "platform/dialogs/MessageBox.h"

#include <string>

class DesktopMessageBox {
public:
    // qtPlatforms is a QT_QPA_PLATFORM value such as "xcb;offscreen". Qt's own notes (an
    // unreachable display, say) are silenced: the caller's report is all the program says.
    static void Show(const MessageBoxRequest& request, const std::string& qtPlatforms);
};
