#pragma once
// A caption on a dialog. "&" marks an access key that moves the focus to the control the
// label is set to lead, and "&&" shows one ampersand; a label that leads no control shows
// no access key. The label keeps its caption whole and shows what its box holds of it,
// cut again whenever the box or its font changes.
#include "platform/controls/DialogControl.h"

#include <memory>
#include <string>

class QLabel;
class QObject;
class QString;

class Label final : public DialogControl {
public:
    explicit Label(QLabel* label);
    ~Label() override;

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The control that the label's access key focuses.
    void SetBuddy(const DialogControl& control);
    // The width in twips that the caption takes whole on one line in the label's font.
    int WholeWidth() const;
    // Paints the label now rather than when the event loop next runs.
    void Repaint();

private:
    class BoxWatch;

    void Apply();
    // The caption as the label shows it: without its access marks.
    std::string Unmarked() const;
    // The text as the label's box shows it.
    QString Shown(const std::string& text) const;

    QLabel* label_;
    std::string caption_;
    std::unique_ptr<QObject> boxWatch_;
};
