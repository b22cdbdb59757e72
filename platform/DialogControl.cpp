/*
 * Forwards each control operation to the widget that the control names.
 */
#include "platform/DialogControl.h"

#include <QWidget>

void DialogControl::Focus()
{
    if (widget_->isEnabled() && widget_->focusPolicy() != Qt::NoFocus) {
        widget_->setFocus(Qt::OtherFocusReason);
    }
}

bool DialogControl::HasFocus() const
{
    return widget_->hasFocus();
}

bool DialogControl::Enabled() const
{
    return widget_->isEnabled();
}

void DialogControl::SetEnabled(bool enabled)
{
    widget_->setEnabled(enabled);
}

bool DialogControl::Visible() const
{
    // Reports the control's own setting: a control that was not hidden itself counts as visible
    // even while its dialog is hidden.
    return !widget_->isHidden();
}

void DialogControl::SetVisible(bool visible)
{
    widget_->setVisible(visible);
}
