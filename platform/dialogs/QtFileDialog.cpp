#include "platform/dialogs/QtFileDialog.h"

#include "platform/dialogs/FileDialogFilter.h"
#include "platform/windows/ActivationReturn.h"
#include "platform/windows/CloseBoxOnly.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>

namespace {

// Each time a folder's entries are in, the columns of the detail list take the width of
// what they show, so that no name, size or date is cut off.
void FitColumnsToContents(QFileDialog& dialog)
{
    auto* list = dialog.findChild<QTreeView*>();
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (list == nullptr || model == nullptr) {
        return;
    }
    const auto fit = [list] {
        for (int column = 0; column < list->header()->count(); ++column) {
            list->resizeColumnToContents(column);
        }
    };
    QObject::connect(model, &QFileSystemModel::directoryLoaded, list, fit);
    // A folder read before (for the completion of a typed path, or visited already) is not
    // loaded again: its entries are in once the list shows it, just after the dialog went there.
    QObject::connect(model, &QFileSystemModel::rootPathChanged, list, fit, Qt::QueuedConnection);
}

// Return on a typed name accepts the dialog even while the completion list under the name
// shows. That list is a window of its own, which would stay on the screen, and keep the
// keyboard, until the dialog is destroyed: it closes before the dialog does.
void CloseCompletionWithTheDialog(QFileDialog& dialog)
{
    QObject::connect(&dialog, &QFileDialog::filesSelected, &dialog, [&dialog] {
        for (const QCompleter* completer : dialog.findChildren<QCompleter*>()) {
            completer->popup()->hide();
        }
    });
}

} // namespace

std::optional<FileDialogAnswer> QtFileDialog::Show(const FileDialogRequest& request)
{
    const ActivationReturn activation;
    QFileDialog dialog(nullptr, QString::fromStdString(request.title), QString::fromStdString(request.initialDir));
    // Qt's own dialog matches the masks without regard to case, as the program's files
    // need ("TURN 12.QXF" is a game file); a native one may not.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // The program's descriptions name their patterns already, as in "Game Files (*.qxf)":
    // the list shows them as they stand rather than adding the pattern a second time.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    FitColumnsToContents(dialog);
    CloseCompletionWithTheDialog(dialog);
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) {
        dialog.setDefaultSuffix(QString::fromStdString(request.defaultExtension));
    }
    const FileDialogFilter filter(request.filter);
    dialog.setNameFilters(filter.QtFilters());
    if (request.filterIndex >= 1 && request.filterIndex <= filter.QtFilters().size()) {
        dialog.selectNameFilter(filter.QtFilters()[request.filterIndex - 1]);
    }
    if (!request.fileName.empty()) {
        dialog.selectFile(QString::fromStdString(request.fileName));
    }
    AskForCloseBoxOnly(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return FileDialogAnswer{dialog.selectedFiles().constFirst().toStdString(),
                            filter.IndexOf(dialog.selectedNameFilter())};
}
