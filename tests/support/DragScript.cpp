/*
 * Every step is a CheckEvent posted to this object, and the event loop delivers the steps in the
 * order they were posted; event() runs each one. Send wraps the making of an event in such a step,
 * so mouse and key events are built and sent only at their turn. pendingSteps_ counts steps posted
 * but not yet run, and the watchdog runs from the first post until that count drops back to zero.
 */
#include "support/DragScript.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include <memory>

namespace {

// A registered event type, distinct from Qt's own, lets event() tell steps apart from every other
// event.
const QEvent::Type kCheck = static_cast<QEvent::Type>(QEvent::registerEventType());

class CheckEvent final : public QEvent {
public:
    explicit CheckEvent(std::function<void()> check) : QEvent(kCheck), check_(std::move(check)) {}
    void Run() const { check_(); }

private:
    std::function<void()> check_;
};

} // namespace

DragScript::DragScript()
{
    watchdog_.setSingleShot(true);
    watchdog_.setInterval(30000);
    // Escape is posted as one more step behind those still waiting. Because the count is above
    // zero, this does not restart the timer.
    connect(&watchdog_, &QTimer::timeout, this, [this] {
        ADD_FAILURE() << "the drag did not end";
        PressKey(Qt::Key_Escape);
    });
}

DragScript::~DragScript() = default;

void DragScript::Send(std::function<QEvent*()> make)
{
    // The event is made when its turn comes: mouse events made ahead of time would share
    // one point of the pointing device, and each would report the last one's position.
    Then([this, make = std::move(make)] {
        const std::unique_ptr<QEvent> event(make());
        // sendEvent delivers the event to this object at once. It does not take ownership, so the
        // unique_ptr deletes the event when the step ends.
        QCoreApplication::sendEvent(this, event.get());
    });
}

DragScript& DragScript::MoveTo(const QWidget& widget, QPoint local, Qt::KeyboardModifiers modifiers)
{
    return MoveTo(widget.mapToGlobal(local), modifiers);
}

DragScript& DragScript::MoveTo(QPoint global, Qt::KeyboardModifiers modifiers)
{
    Send([global, modifiers] {
        // The changed button is NoButton and the held buttons are LeftButton, so the move reports
        // the left button still down.
        return new QMouseEvent(QEvent::MouseMove, QPointF(global), QPointF(global), Qt::NoButton, Qt::LeftButton,
                               modifiers);
    });
    return *this;
}

DragScript& DragScript::ReleaseAt(const QWidget& widget, QPoint local)
{
    return ReleaseAt(widget.mapToGlobal(local));
}

DragScript& DragScript::ReleaseAt(QPoint global)
{
    Send([global] {
        // The release reports LeftButton as the button that changed, with no button still held.
        return new QMouseEvent(QEvent::MouseButtonRelease, QPointF(global), QPointF(global), Qt::LeftButton,
                               Qt::NoButton, Qt::NoModifier);
    });
    return *this;
}

DragScript& DragScript::PressKey(int key)
{
    Send([key] { return new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier); });
    return *this;
}

DragScript& DragScript::Then(std::function<void()> check)
{
    // The timer starts only when the count goes from 0 to 1, so thirty seconds are counted from
    // the first step that waits after an idle moment.
    if (pendingSteps_++ == 0) {
        watchdog_.start();
    }
    QCoreApplication::postEvent(this, new CheckEvent(std::move(check)));
    return *this;
}

bool DragScript::event(QEvent* event)
{
    if (event->type() == kCheck) {
        static_cast<const CheckEvent&>(*event).Run();
        // The step runs before the count drops, so a step that posts further steps keeps the
        // watchdog running.
        if (--pendingSteps_ == 0) {
            watchdog_.stop();
        }
        return true;
    }
    // Every event other than a step gets QObject's usual handling.
    return QObject::event(event);
}
