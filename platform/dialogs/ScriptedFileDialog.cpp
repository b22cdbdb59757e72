/*
 * Records each request, then returns the oldest queued answer, or nothing (a cancel) when the
 * queue is empty.
 */
#include "platform/dialogs/ScriptedFileDialog.h"

std::optional<FileDialogAnswer> ScriptedFileDialog::Show(const FileDialogRequest& request)
{
    shown_.push_back(request);
    if (answers_.empty()) {
        return std::nullopt;
    }
    auto answer = std::move(answers_.front());
    answers_.pop_front();
    return answer;
}
