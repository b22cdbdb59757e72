#pragma once
// A control on a dialog window: what every kind of control lets the program do with it.
// The dialog window owns the control's widget; the control object only names it.
#include "platform/geometry/Twips.h"

#include <cstdint>
#include <string>

class QWidget;

class DialogControl {
public:
    virtual ~DialogControl() = default;
    DialogControl(const DialogControl&) = delete;
    DialogControl& operator=(const DialogControl&) = delete;

    // Puts the keyboard focus on the control; a control that cannot take it leaves the
    // focus where it is.
    virtual void Focus();
    bool HasFocus() const;
    bool Enabled() const;
    void SetEnabled(bool enabled);
    bool Visible() const;
    void SetVisible(bool visible);
    // The control's place on its window, in twips, as the dialogs' layouts give it.
    Twips::Rect Bounds() const;
    void SetBounds(const Twips::Rect& bounds);
    // A font by its Windows name (WindowsFont).
    void SetFont(const std::string& name, double points, bool bold = false);
    // The colour of the control's text, a Windows colour value (WindowsColor).
    void SetForeColor(std::int32_t color);

    QWidget* Widget() const { return widget_; }

protected:
    explicit DialogControl(QWidget* widget) : widget_(widget) {}

private:
    QWidget* widget_;
};
