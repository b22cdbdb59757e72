#pragma once
// What every modal dialog of the program shares: made once and reused, its window built on
// the first Display; shown with the main window as owner; OK runs the dialog's checks and
// hides it with the result OK only when they pass; Cancel, Esc and the close box give
// Cancel and only hide it. A failed check says why in a message box titled with the
// program's name and puts the focus, with its text selected, on the control at fault.
#include "core/DialogResult.h"
#include "platform/windows/DialogWindow.h"

#include <memory>
#include <string>

class DialogControl;

class CModalDialog {
public:
    virtual ~CModalDialog();
    CModalDialog(const CModalDialog&) = delete;
    CModalDialog& operator=(const CModalDialog&) = delete;

    bool IsLoaded() const { return window_ != nullptr; }
    // The window goes; the result becomes Cancel. The next Display builds it again.
    void Unload();

protected:
    // The window's caption and its inner size in twips.
    CModalDialog(std::string caption, int clientWidth, int clientHeight);

    // Builds the controls, once, when the window is first needed.
    virtual void LoadControls(DialogWindow& window) = 0;
    // The OK button: runs the checks; when they pass, stores the results and returns true.
    virtual bool Confirm() = 0;

    // Builds the window unless it is built.
    DialogWindow& Load();
    // Shows the dialog modally over the main window and returns, once it is hidden, OK or
    // Cancel.
    DialogResult ShowModal();
    // Reports a failed check and moves the focus to the control at fault.
    void Refuse(const std::string& message, DialogControl& culprit);

private:
    void PressOk();
    void Close(DialogResult result);

    std::string caption_;
    int clientWidth_;
    int clientHeight_;
    std::unique_ptr<DialogWindow> window_;
    DialogResult result_ = DialogResult::Cancel;
};
