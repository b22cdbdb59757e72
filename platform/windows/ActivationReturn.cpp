#include "platform/windows/ActivationReturn.h"

#include <QApplication>
#include <QWindow>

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
    QWidget* requested = Requested();
    return requested != nullptr && requested->isVisible() ? requested : nullptr;
}

// A tool window floats over the window that owns it, which takes the keyboard in its place.
QWidget* Keeper(QWidget* window)
{
    const QWindow* native = window != nullptr ? window->windowHandle() : nullptr;
    const QWindow* owner = native != nullptr ? native->transientParent() : nullptr;
    if (window == nullptr || window->windowType() != Qt::Tool || owner == nullptr) {
        return window;
    }
    QWidget* ownerWidget = QWidget::find(owner->winId());
    return ownerWidget != nullptr ? ownerWidget->window() : window;
}

} // namespace

ActivationReturn::ActivationReturn(QWidget* returnTo)
    : window_(Keeper(returnTo != nullptr ? returnTo->window() : ActiveWindow()))
{
}

ActivationReturn::~ActivationReturn()
{
    if (window_ && window_->isVisible() && !window_->isMinimized()) {
        Activate(*window_);
    }
}

void ActivationReturn::Activate(QWidget& window)
{
    window.activateWindow();
    Requested() = &window;
}
