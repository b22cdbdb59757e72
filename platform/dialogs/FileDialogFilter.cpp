/*
 * Splits the program's filter into description and pattern pairs, builds one Qt filter for each
 * pair, and maps the filter the dialog gives back to its 1-based entry.
 */
#include "platform/dialogs/FileDialogFilter.h"

FileDialogFilter::FileDialogFilter(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split('|');
    // Parts are taken two at a time, so a trailing description without patterns is dropped:
    // "A|*.a|B" gives one entry.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks;
        for (const QString& mask : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            const QString trimmed = mask.trimmed();
            if (!trimmed.isEmpty()) {
                // Qt's "*.*" matches only names with a dot, and "*" matches all names.
                masks << (trimmed == "*.*" ? QStringLiteral("*") : trimmed);
            }
        }
        descriptions_ << parts[i].simplified();
        qtFilters_ << descriptions_.back() + " (" + masks.join(' ') + ")";
    }
}

int FileDialogFilter::IndexOf(const QString& qtFilter) const
{
    const QString simplified = qtFilter.simplified();
    const qsizetype whole = qtFilters_.indexOf(simplified);
    // When neither lookup finds the filter, -1 becomes 0, meaning none.
    return static_cast<int>(whole >= 0 ? whole : descriptions_.indexOf(simplified)) + 1;
}
