/*
 * Turns a "description|masks|description|masks" filter into Qt name filters and maps a chosen one
 * back to its one-based position.
 */
#include "platform/FileDialogFilter.h"

FileDialogFilter::FileDialogFilter(const std::string& filter)
{
    const QStringList parts = QString::fromStdString(filter).split('|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks;
        for (const QString& mask : parts[i + 1].split(';', Qt::SkipEmptyParts)) {
            const QString trimmed = mask.trimmed();
            if (!trimmed.isEmpty()) {
                // For example "Text|*.txt; *.*" becomes "Text (*.txt *)".
                masks << (trimmed == "*.*" ? QStringLiteral("*") : trimmed);
            }
        }
        qtFilters_ << parts[i].simplified() + " (" + masks.join(' ') + ")";
    }
}

int FileDialogFilter::IndexOf(const QString& qtFilter) const
{
    // An unknown filter gives indexOf -1, so the result is 0.
    return static_cast<int>(qtFilters_.indexOf(qtFilter.simplified())) + 1;
}
