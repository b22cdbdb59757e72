/*
 * Runs a file request as Qt's own modal file dialog. It returns the chosen path and the 1-based
 * index of the filter in use, or nothing when the user cancels.
 */
#include "platform/QtFileDialog.h"

#include "platform/ActivationReturn.h"
#include "platform/FileDialogFilter.h"

#include <QFileDialog>

std::optional<FileDialogAnswer> QtFileDialog::Show(const FileDialogRequest& request)
{
    const ActivationReturn activation;
    QFileDialog dialog(nullptr, QString::fromStdString(request.title), QString::fromStdString(request.initialDir));
    // Qt's own dialog matches the masks without regard to case, as the program's files
    // need ("TURN 12.QXF" is a game file); a native one may not.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving accepts a name that does not exist yet; opening takes only an existing file.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) {
        // Qt appends this suffix when the typed name has none.
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    }
    const FileDialogFilter filter(request.filter);
    dialog.setNameFilters(filter.QtFilters());
    // filterIndex is 1-based, so 1 selects the first Qt filter; an index out of range leaves the
    // dialog's own choice.
    if (request.filterIndex >= 1 && request.filterIndex <= filter.QtFilters().size()) {
        dialog.selectNameFilter(filter.QtFilters()[request.filterIndex - 1]);
    }
    if (!request.fileName.empty()) {
        dialog.selectFile(QString::fromStdString(request.fileName));
    }
    // A rejected dialog and an accepted one with no file both count as cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return FileDialogAnswer{dialog.selectedFiles().constFirst().toStdString(),
                            filter.IndexOf(dialog.selectedNameFilter())};
}
