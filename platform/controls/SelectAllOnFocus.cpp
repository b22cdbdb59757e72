#include "platform/controls/SelectAllOnFocus.h"

#include <QEvent>
#include <QTimer>

SelectAllOnFocus::SelectAllOnFocus(QObject& widget, std::function<void()> selectAll)
    : QObject(&widget), selectAll_(std::move(selectAll))
{
    widget.installEventFilter(this);
}

bool SelectAllOnFocus::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // After the event: a mouse press that gave the focus would place the cursor and
        // undo a selection made now.
        QTimer::singleShot(0, this, [this] { selectAll_(); });
    }
    return QObject::eventFilter(watched, event);
}
