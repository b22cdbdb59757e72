#pragma once
// A file dialog filter in the program's form, "description|patterns|description|patterns"
// with the masks of one pattern separated by ";", as the name filters of a Qt file dialog.
// Each Qt filter is the description, with its blanks simplified as Qt simplifies them,
// followed by the masks in parentheses: Qt reads the masks from the last parentheses only,
// so a description that shows masks of its own ("Files (*.qxf, *.wbf)") stays text.
#include <QStringList>

#include <string>

class FileDialogFilter {
public:
    explicit FileDialogFilter(const std::string& filter);

    const QStringList& QtFilters() const { return qtFilters_; }
    // The 1-based entry of a Qt filter as the dialog gives it back, whole or, when the
    // dialog hides the masks, as its description alone; 0 for none.
    int IndexOf(const QString& qtFilter) const;

private:
    QStringList qtFilters_;
    QStringList descriptions_;
};
