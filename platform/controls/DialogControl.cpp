/*
 * Serves the shared control calls directly on the named widget, converting at the edges: twips to
 * pixels for bounds, and Windows font names and colour values to Qt ones.
 */
#include "platform/controls/DialogControl.h"

#include "platform/geometry/TwipsRect.h"
#include "platform/pictures/WindowsColor.h"
#include "platform/text/WindowsFont.h"

#include <QPalette>
#include <QWidget>

void DialogControl::Focus()
{
    // Both are checked first, so that a control that cannot take the focus leaves it where it is.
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
    // isHidden, unlike isVisible, is false for a shown control on a window not yet on screen, so
    // Visible reports what SetVisible set.
    return !widget_->isHidden();
}

void DialogControl::SetVisible(bool visible)
{
    widget_->setVisible(visible);
}

Twips::Rect DialogControl::Bounds() const
{
    return TwipsRect(widget_->geometry());
}

void DialogControl::SetBounds(const Twips::Rect& bounds)
{
    widget_->setGeometry(PixelRect(bounds));
}

void DialogControl::SetFont(const std::string& name, double points, bool bold)
{
    widget_->setFont(WindowsFont(name, points, bold));
}

void DialogControl::SetForeColor(std::int32_t color)
{
    QPalette colours = widget_->palette();
    // Both roles are set: Text colours what an editable field holds, and WindowText what a label
    // or caption draws.
    colours.setColor(QPalette::Text, FromWindowsColor(color));
    colours.setColor(QPalette::WindowText, FromWindowsColor(color));
    widget_->setPalette(colours);
}
