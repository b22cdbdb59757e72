// korvel: installs the windowed services, builds the root through the program's run and
// hands over to the event loop. A failure at start-up ends the program with a message on
// standard error and a non-zero exit.
#include "core/MMain.h"
#include "platform/dialogs/DialogServices.h"
#include "platform/dialogs/QtContextMenu.h"
#include "platform/dialogs/QtFileDialog.h"
#include "platform/dialogs/QtMessageBox.h"
#include "platform/drag/DragLoop.h"
#include "platform/drag/ModalDragLoop.h"
#include "platform/input/QtPointerPosition.h"
#include "platform/input/QtScreenPointer.h"
#include "platform/runtime/HeapPolicy.h"
#include "ui/CProgram.h"

#include <QApplication>

#include <exception>
#include <iostream>

int main(int argc, char* argv[])
{
    HeapPolicy::KeepFreedMemory();
    // Qt aborts when it reaches no display; with its offscreen platform as the last resort
    // the program can say so and end.
    const bool platformChosen = qEnvironmentVariableIsSet("QT_QPA_PLATFORM");
    if (!platformChosen) {
        qputenv("QT_QPA_PLATFORM", "xcb;wayland;offscreen");
    }
    QApplication application(argc, argv);
    if (!platformChosen && QGuiApplication::platformName() == QStringLiteral("offscreen")) {
        std::cerr << "korvel: no display could be reached to show the main window\n";
        return 1;
    }
    // The program ends when its main window has closed, not when the splash goes.
    QApplication::setQuitOnLastWindowClosed(false);
    DialogServices::Install(std::make_shared<QtMessageBox>(), std::make_shared<QtFileDialog>());
    DragLoop::Install(std::make_shared<ModalDragLoop>());
    // The program's one application-wide pointer, shared by the drags and the wait pointer.
    const auto pointer = std::make_shared<QtScreenPointer>();
    CProgram program({.pointer = pointer,
                      .popupScreen = std::make_shared<QtContextMenu>(),
                      .pointerPosition = std::make_shared<QtPointerPosition>()});
    try {
        program.Main(std::vector<std::string>(argv + 1, argv + argc));
        program.Run();
    } catch (const std::exception& error) {
        std::cerr << "korvel: " << error.what() << '\n';
        DisposeApp(); // the shutdown tasks still run, whatever was built
        return 1;
    }
    return 0;
}
