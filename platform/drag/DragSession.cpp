/*
 * Turns the loop's steps into events for the drop target and the source: Move and Release find the
 * target under the screen point and raise its enter, over, leave or drop event, and the source
 * hears the resulting effect. Guarded wraps each public step, ignoring steps after completion and
 * turning a handler's error into a completion with no effect.
 */
#include "platform/drag/DragSession.h"

#include "platform/drag/DragSourceEvents.h"
#include "platform/drag/DropTarget.h"
#include "platform/input/InputNumbers.h"

#include <QApplication>
#include <QCursor>

DragSession::DragSession(DragSourceEvents& source) : source_(source)
{
    // The source fills in the data and the allowed effects before any target hears of the drag.
    source_.DragStarting(data_, allowed_);
}

DragSession::Target DragSession::TargetAt(QPointF global)
{
    // Walks up from the widget under the point to the first drop target, stopping at the top of
    // its window, so a target in another window is not reached.
    for (QWidget* widget = QApplication::widgetAt(global.toPoint()); widget != nullptr;
         widget = widget->parentWidget()) {
        if (auto* events = dynamic_cast<DropTarget*>(widget)) {
            // A disabled target (or one inside a disabled window) takes nothing.
            return widget->isEnabled() ? Target{widget, events} : Target{};
        }
        if (widget->isWindow()) {
            break;
        }
    }
    return {};
}

void DragSession::Move(QPointF global, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    Guarded([&] {
        Step(global, MouseButtonNumbers(buttons), ModifierNumbers(modifiers));
        source_.DragFeedback(effect_);
    });
}

void DragSession::Step(QPointF global, int button, int shift)
{
    const Target target = TargetAt(global);
    // On a change of target, the old target gets leave before the new one gets enter, and the new
    // one's choice replaces the effect.
    if (target.widget != current_.widget) {
        Leave(global, button, shift);
        current_ = target;
        if (current_.widget) {
            Over(global, button, shift, DropTarget::kEnter);
        }
    } else if (current_.widget) {
        Over(global, button, shift, DropTarget::kOver);
    } else {
        // No target, or the one the pointer was over has gone.
        effect_ = DropEffect::None;
    }
}

void DragSession::Over(QPointF global, int button, int shift, int state)
{
    const QPointF local = current_.widget->mapFromGlobal(global);
    // The target starts from all allowed effects, and its answer is masked by allowed_, so it can
    // narrow the effect but never add to it: allowed 0b011 with an answer of 0b111 gives 0b011.
    effect_ = allowed_;
    current_.events->DragOver(data_, effect_, button, shift, static_cast<float>(local.x()),
                              static_cast<float>(local.y()), state);
    effect_ &= allowed_;
}

void DragSession::Leave(QPointF global, int button, int shift)
{
    if (current_.widget) {
        const QPointF local = current_.widget->mapFromGlobal(global);
        // A copy, so whatever the leaving target writes to the effect is dropped.
        int effect = allowed_;
        current_.events->DragOver(data_, effect, button, shift, static_cast<float>(local.x()),
                                  static_cast<float>(local.y()), DropTarget::kLeave);
    }
    current_ = {};
    effect_ = DropEffect::None;
}

void DragSession::Release(QPointF global, Qt::MouseButton button, Qt::KeyboardModifiers modifiers)
{
    Guarded([&] {
        const int buttons = MouseButtonNumbers(button);
        const int shift = ModifierNumbers(modifiers);
        // Released somewhere the last move did not reach: that target decides first.
        if (TargetAt(global).widget != current_.widget) {
            Step(global, buttons, shift);
            source_.DragFeedback(effect_);
        }
        // With no target, or one that refused, the last target gets leave and the source completes
        // with nothing dropped.
        if (!current_.widget || effect_ == DropEffect::None) {
            Leave(global, buttons, shift);
            Complete(DropEffect::None);
            return;
        }
        const QPointF local = current_.widget->mapFromGlobal(global);
        int effect = effect_;
        DropTarget* const target = current_.events;
        current_ = {};
        target->Drop(data_, effect, buttons, shift, static_cast<float>(local.x()), static_cast<float>(local.y()));
        // The drop handler's effect is masked by allowed_ again before the source hears it.
        Complete(effect & allowed_);
    });
}

void DragSession::Cancel()
{
    Guarded([&] {
        Leave(QCursor::pos(), 0, 0);
        Complete(DropEffect::None);
    });
}

void DragSession::Complete(int effect)
{
    // Set before the source's event, so that if that event raises, Guarded sees the drag as
    // finished and does not complete it a second time.
    finished_ = true;
    source_.DragCompleted(effect);
}

void DragSession::Guarded(const std::function<void()>& step)
{
    if (finished_) {
        return;
    }
    try {
        step();
    } catch (...) {
        // A later error, such as one from the completion event, does not replace the first.
        if (!error_) {
            error_ = std::current_exception();
        }
        if (!finished_) {
            // The target hears nothing more; the source learns that nothing was dropped.
            current_ = {};
            try {
                Complete(DropEffect::None);
            } catch (...) {
                // The first error is the one the caller of the drag gets.
            }
        }
    }
}

void DragSession::RethrowError() const
{
    if (error_) {
        std::rethrow_exception(error_);
    }
}
