// Shows every kind of secondary window that the program has, all at once, over a main window
// on the display it is started on, until it is ended: the map text's tool window, a dialog,
// a message box and a file dialog, the last three modal as the program shows them.
#include "SecondaryWindows.h"
#include "platform/controls/TextBox.h"
#include "platform/dialogs/QtFileDialog.h"
#include "platform/dialogs/QtMessageBox.h"
#include "platform/windows/DialogWindow.h"
#include "platform/windows/ToolWindow.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QWidget main;
    main.setWindowTitle(SecondaryWindows::kMain);
    main.resize(800, 600);
    main.show();

    ToolWindow mapText(SecondaryWindows::kToolWindow);
    mapText.SetClient<TextBox>(TextBoxStyle{.multiLine = true, .verticalScrollBar = true});
    mapText.SetPlacement({1500, 1500, 5250, 3750});
    mapText.Show({&main});

    // Each modal window opens in the event loop of the one before it.
    DialogWindow dialog(SecondaryWindows::kDialog, 6000, 3000);
    QTimer::singleShot(0, [&] { dialog.ShowModal({&main}); });
    QTimer::singleShot(0, [] { QtMessageBox().Show({"Are the boxes right?", SecondaryWindows::kMessageBox}); });
    QTimer::singleShot(0, [] {
        FileDialogRequest request;
        request.title = SecondaryWindows::kFileDialog;
        request.filter = "Game Files (*.qxf)|*.qxf";
        QtFileDialog().Show(request);
    });
    return application.exec();
}
