#pragma once
// Gives the activation back, when it goes out of scope, to the window that had it when it
// was made (or to the window named). A window manager does this by itself when a dialog
// closes; without one the keyboard focus would fall to the desktop, and the main window's
// access keys would stop working until it is clicked.
#include <QPointer>
#include <QWidget>

class ActivationReturn {
public:
    // The window of returnTo, or the active window when there is none.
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
