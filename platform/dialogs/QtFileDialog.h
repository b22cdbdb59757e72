#pragma once
// The common file dialog service as a real modal Qt file dialog.
#include "platform/dialogs/FileDialog.h"

class QtFileDialog final : public FileDialog {
public:
    std::optional<FileDialogAnswer> Show(const FileDialogRequest& request) override;
};
