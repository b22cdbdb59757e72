#include "platform/QtFileDialog.h"

#include <QFileDialog>
#include <QStringList>

namespace {

// "Games|*.qxf;*.wbf|All|*.*" becomes the Qt filters "Games (*.qxf *.wbf)" and "All (*)".
QStringList QtFilters(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(';', ' ').replace("*.*", "*");
        filters << parts[i] + " (" + patterns + ")";
    }
    return filters;
}

} // namespace

std::optional<FileDialogAnswer> QtFileDialog::Show(const FileDialogRequest& request)
{
    QFileDialog dialog(nullptr, QString::fromStdString(request.title), QString::fromStdString(request.initialDir));
    const bool save = request.kind == FileDialogRequest::Kind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    const QStringList filters = QtFilters(request.filter);
    dialog.setNameFilters(filters);
    if (request.filterIndex >= 1 && request.filterIndex <= filters.size()) {
        dialog.selectNameFilter(filters[request.filterIndex - 1]);
    }
    if (!request.fileName.empty()) {
        dialog.selectFile(QString::fromStdString(request.fileName));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return FileDialogAnswer{dialog.selectedFiles().constFirst().toStdString(),
                            static_cast<int>(filters.indexOf(dialog.selectedNameFilter())) + 1};
}
