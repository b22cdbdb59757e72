/*
 * Builds a QMenu from the captions, runs it at the cursor, and maps the chosen action back to its
 * 1-based position.
 */
#include "platform/dialogs/QtContextMenu.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

int QtContextMenu::Show(const std::vector<std::string>& captions)
{
    QMenu menu;
    std::vector<QAction*> actions;
    for (const std::string& caption : captions) {
        // Separators take a slot too, so the numbers line up with the captions' positions.
        actions.push_back(caption == "-" ? menu.addSeparator() : menu.addAction(QString::fromStdString(caption)));
    }
    const QAction* chosen = menu.exec(QCursor::pos());
    for (std::size_t i = 0; i < actions.size(); ++i) {
        if (actions[i] == chosen) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}
