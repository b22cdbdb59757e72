#include "platform/drag/ModalDragLoop.h"

#include "platform/drag/DragSession.h"
#include "platform/runtime/RuntimeError.h"

#include <QApplication>
#include <QCursor>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolTip>

namespace {

// Watches the application's events for one drag and, afterwards, hands them back to the
// drag it began in (one that has finished, its loop winding down) or to no drag, also when
// the drag fails.
class WatchedDrag {
public:
    WatchedDrag(QObject& filter, DragSession*& current, DragSession& session, QEventLoop*& currentLoop,
                QEventLoop& loop)
        : filter_(filter), current_(current), currentLoop_(currentLoop), previous_(current), previousLoop_(currentLoop)
    {
        current_ = &session;
        currentLoop_ = &loop;
        QCoreApplication::instance()->installEventFilter(&filter_);
    }
    ~WatchedDrag()
    {
        current_ = previous_;
        currentLoop_ = previousLoop_;
        if (current_ == nullptr) {
            QCoreApplication::instance()->removeEventFilter(&filter_);
        }
    }
    WatchedDrag(const WatchedDrag&) = delete;
    WatchedDrag& operator=(const WatchedDrag&) = delete;

private:
    QObject& filter_;
    DragSession*& current_;
    QEventLoop*& currentLoop_;
    DragSession* const previous_;
    QEventLoop* const previousLoop_;
};

} // namespace

void ModalDragLoop::Run(DragSourceEvents& source)
{
    // Input that came with a drag's end (the second press of a double click) is dispatched
    // while its loop winds down, and may start the next drag there.
    if (session_ != nullptr && !session_->Finished()) {
        throw RuntimeError(Errors::InvalidProcedureCall, "ModalDragLoop.Run", "a drag is already running");
    }
    DragSession session(source);
    QEventLoop loop;
    const WatchedDrag watched(*this, session_, session, loop_, loop);
    QToolTip::hideText();
    session.Move(QCursor::pos(), QGuiApplication::mouseButtons(), QGuiApplication::keyboardModifiers());
    if (!session.Finished()) {
        loop.exec();
    }
    session.RethrowError();
}

bool ModalDragLoop::eventFilter(QObject* watched, QEvent* event)
{
    if (session_ == nullptr || session_->Finished()) {
        return QObject::eventFilter(watched, event);
    }
    bool consumed = true;
    switch (event->type()) {
    case QEvent::MouseMove: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        session_->Move(mouse.globalPosition(), mouse.buttons(), mouse.modifiers());
        break;
    }
    case QEvent::MouseButtonRelease: {
        const auto& mouse = static_cast<const QMouseEvent&>(*event);
        session_->Release(mouse.globalPosition(), mouse.button(), mouse.modifiers());
        break;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: break;
    case QEvent::KeyPress:
        // Other keys go on, so that the held digit keys stay known.
        consumed = static_cast<const QKeyEvent&>(*event).key() == Qt::Key_Escape;
        if (consumed) {
            session_->Cancel();
        }
        break;
    case QEvent::ApplicationDeactivate:
        session_->Cancel();
        consumed = false;
        break;
    default: consumed = false; break;
    }
    if (session_->Finished()) {
        loop_->quit();
    }
    return consumed || QObject::eventFilter(watched, event);
}
