#pragma once
// A caption on a dialog. "&" marks an access key that moves the focus to the control the
// label is set to lead, and "&&" shows one ampersand; a label that leads no control shows
// no access key.
#include "platform/DialogControl.h"

#include <string>

class QLabel;
class QString;

class Label final : public DialogControl {
public:
    explicit Label(QLabel* label);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The control that the label's access key focuses.
    void SetBuddy(const DialogControl& control);
    // Paints the label now rather than when the event loop next runs.
    void Repaint();

private:
    void Apply();
    // The text as the label's box shows it.
    QString Shown(const std::string& text) const;

    QLabel* label_;
    std::string caption_;
};
