/*
 * Runs a program dialog modally: Load builds the window and its controls once, ShowModal resets
 * the result and blocks until the window hides, and the OK and Cancel handlers set the result
 * before hiding it.
 */
#include "ui/CModalDialog.h"

#include "platform/controls/DialogControl.h"
#include "ui/MainWindowHandle.h"
#include "ui/ProgramMessage.h"

CModalDialog::CModalDialog(std::string caption, int clientWidth, int clientHeight)
    : caption_(std::move(caption)), clientWidth_(clientWidth), clientHeight_(clientHeight)
{
}

CModalDialog::~CModalDialog() = default;

void CModalDialog::Unload()
{
    result_ = DialogResult::Cancel;
    window_.reset();
}

DialogWindow& CModalDialog::Load()
{
    if (!window_) {
        auto window = std::make_unique<DialogWindow>(caption_, clientWidth_, clientHeight_);
        window->SetOkHandler([this] { PressOk(); });
        window->SetCancelHandler([this] { Close(DialogResult::Cancel); });
        LoadControls(*window);
        window_ = std::move(window);
    }
    return *window_;
}

DialogResult CModalDialog::ShowModal()
{
    DialogWindow& window = Load();
    // Reset before each showing, so a result left by an earlier showing is not returned.
    result_ = DialogResult::Cancel;
    window.ShowModal(MainWindowHandle());
    return result_;
}

void CModalDialog::Refuse(const std::string& message, DialogControl& culprit)
{
    ShowProgramMessage(message, MessageBoxIcon::Exclamation);
    culprit.Focus();
}

void CModalDialog::PressOk()
{
    // A failed check keeps the dialog shown, with its result unchanged.
    if (Confirm()) {
        Close(DialogResult::Ok);
    }
}

void CModalDialog::Close(DialogResult result)
{
    result_ = result;
    window_->Hide();
}
