#pragma once
// The windowed drag loop: a drag runs in a nested event loop that watches the whole
// application's mouse and key events. Moves find the drop target under the pointer and
// tell it, and then the source, what happens; releasing the button drops on a target that
// accepts, or ends the drag with no effect; Escape or the program losing the focus cancels
// it. Mouse events go to no widget while a drag runs, and a second drag cannot start inside
// one; once it has ended, what comes before its loop has returned goes to the windows again,
// and may start the next drag.
#include "platform/drag/DragLoop.h"

#include <QObject>

class DragSession;
class QEventLoop;

class ModalDragLoop final : public QObject, public DragLoop {
public:
    void Run(DragSourceEvents& source) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DragSession* session_ = nullptr;
    QEventLoop* loop_ = nullptr;
};
