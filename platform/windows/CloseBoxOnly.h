#pragma once
// Dialogs and tool windows carry a close box and no minimise or maximise box. Their Qt flags
// ask for that with the hints of the desktop standards (the window type, the Motif hints and,
// for a dialog, a fixed size), which most window managers follow. Openbox draws both boxes on
// every dialog and utility window whatever those hints say, and the close box alone on a
// toolbar window: under openbox the window is named a toolbar first, its own type after it.
// Only there: other window managers treat a toolbar in more ways than its boxes (some do not
// give it the focus when it shows).
class QWidget;

// Call before the window shows (it makes the native window if need be): the window manager
// reads the type when the window maps. Does nothing off X11.
void AskForCloseBoxOnly(QWidget& window);
