#pragma once
// One running drag: which drop target the pointer is over and the effect it chose, turned
// into the target's and the source's events for each step the loop hands in. A handler
// that raises ends the drag: the target is left, the source completes with no effect, and
// the first error is kept for the caller of the drag.
#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <string>

class DragSourceEvents;
class DropTarget;

class DragSession {
public:
    // Raises the source's start event.
    explicit DragSession(DragSourceEvents& source);

    // The pointer is at a screen point (also the first step, where the drag starts).
    void Move(QPointF global, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    // The button went up: a drop when the target under the point accepts, else no effect.
    void Release(QPointF global, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);
    // Escape, or the program lost the focus.
    void Cancel();

    bool Finished() const { return finished_; }
    // Raises the first error of a handler, if there was one.
    void RethrowError() const;

private:
    struct Target {
        QPointer<QWidget> widget;
        DropTarget* events = nullptr;
    };

    static Target TargetAt(QPointF global);
    // Finds the target under the point and tells it (and the one left) of the move.
    void Step(QPointF global, int button, int shift);
    void Over(QPointF global, int button, int shift, int state);
    void Leave(QPointF global, int button, int shift);
    void Complete(int effect);
    // Runs a step; an error ends the drag.
    void Guarded(const std::function<void()>& step);

    DragSourceEvents& source_;
    std::string data_;
    int allowed_ = 0;
    Target current_;
    int effect_ = 0;
    bool finished_ = false;
    std::exception_ptr error_;
};
