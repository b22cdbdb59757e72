#pragma once
// A file dialog that shows nothing: it records every request and gives queued answers;
// with none queued it answers as a cancelled dialog.
#include "platform/dialogs/FileDialog.h"

#include <deque>
#include <vector>

class ScriptedFileDialog final : public FileDialog {
public:
    std::optional<FileDialogAnswer> Show(const FileDialogRequest& request) override;

    void QueueAnswer(std::optional<FileDialogAnswer> answer) { answers_.push_back(std::move(answer)); }
    const std::vector<FileDialogRequest>& Shown() const { return shown_; }

private:
    std::deque<std::optional<FileDialogAnswer>> answers_;
    std::vector<FileDialogRequest> shown_;
};
