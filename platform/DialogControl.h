#pragma once
// A control on a dialog window: what every kind of control lets the program do with it.
// The dialog window owns the control's widget; the control object only names it.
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

    QWidget* Widget() const { return widget_; }

protected:
    explicit DialogControl(QWidget* widget) : widget_(widget) {}

private:
    QWidget* widget_;
};
