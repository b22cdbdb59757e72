#pragma once
// Where the program finds its message box and file dialog services. The main program
// installs the windowed ones at start-up; until something is installed (tests, the
// compiler without a display) scripted services answer without a window.
#include "platform/dialogs/FileDialog.h"
#include "platform/dialogs/MessageBox.h"

#include <memory>

class DialogServices {
public:
    static std::shared_ptr<MessageBox> Messages();
    static std::shared_ptr<FileDialog> Files();

    static void Install(std::shared_ptr<MessageBox> messages, std::shared_ptr<FileDialog> files);
};
