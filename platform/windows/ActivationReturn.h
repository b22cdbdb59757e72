#pragma once
// Gives the activation back, when it goes out of scope, to the window that had it when it
// was made (or to the window named); a tool window hands it to the window it floats over, so
// that after a message the keyboard is where the menus are. A window manager gives it back by
// itself when a dialog closes, though not always to that window; without one the keyboard
// focus would fall to the desktop, and the main window's access keys would stop working
// until it is clicked.
#include <QPointer>
#include <QWidget>

class ActivationReturn {
public:
    // The window of returnTo, or the active window when there is none; for a tool window its
    // owner.
    explicit ActivationReturn(QWidget* returnTo = nullptr);
    ~ActivationReturn();
    ActivationReturn(const ActivationReturn&) = delete;
    ActivationReturn& operator=(const ActivationReturn&) = delete;

    // Makes the window the active one. The window system confirms that only later, and
    // until it has, no window counts as active: a guard made then (a message box right
    // after a file dialog) takes this window as the active one.
    static void Activate(QWidget& window);

private:
    QPointer<QWidget> window_;
};
