#include "platform/ActivationReturn.h"

#include <QApplication>

ActivationReturn::ActivationReturn(QWidget* returnTo)
    : window_(returnTo != nullptr ? returnTo->window() : QApplication::activeWindow())
{
}

ActivationReturn::~ActivationReturn()
{
    if (window_ && window_->isVisible() && !window_->isMinimized()) {
        window_->activateWindow();
    }
}
