/*
 * Remembers a window when made and reactivates it when destroyed, and keeps the last window it
 * activated as a fallback until the window system reports one active.
 */
#include "platform/ActivationReturn.h"

#include <QApplication>

namespace {

// The window last made active, until it is gone.
QPointer<QWidget>& Requested()
{
    static QPointer<QWidget> requested;
    return requested;
}

QWidget* ActiveWindow()
{
    if (QWidget* active = QApplication::activeWindow()) {
        return active;
    }
    // A window that was hidden since it was activated is passed over.
    QWidget* requested = Requested();
    return requested != nullptr && requested->isVisible() ? requested : nullptr;
}

} // namespace

ActivationReturn::ActivationReturn(QWidget* returnTo)
    : window_(returnTo != nullptr ? returnTo->window() : ActiveWindow())
{
}

ActivationReturn::~ActivationReturn()
{
    // A minimized window is left alone.
    if (window_ && window_->isVisible() && !window_->isMinimized()) {
        Activate(*window_);
    }
}

void ActivationReturn::Activate(QWidget& window)
{
    window.activateWindow();
    Requested() = &window;
}
