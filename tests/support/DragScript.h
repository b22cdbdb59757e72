#pragma once
// Plays a drag step by step: each step is posted now and played, in order, by the drag's
// own event loop once the drag runs. Moves and releases carry a screen point, as
// the pointer gives them; Then runs a check between two steps. A drag that leaves steps
// unplayed for thirty seconds gets Escape and fails the test, so it never hangs; the guard
// runs only while steps wait, so a script that outlives its drag fails nothing.
#include <QObject>
#include <QPoint>
#include <QTimer>

#include <functional>

class QWidget;

class DragScript final : public QObject {
public:
    DragScript();
    ~DragScript() override;
    DragScript(const DragScript&) = delete;
    DragScript& operator=(const DragScript&) = delete;

    // Moves with the left button held to a point of the widget, or to a screen point.
    DragScript& MoveTo(const QWidget& widget, QPoint local, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    DragScript& MoveTo(QPoint global, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    DragScript& ReleaseAt(const QWidget& widget, QPoint local);
    DragScript& ReleaseAt(QPoint global);
    DragScript& PressKey(int key);
    DragScript& Then(std::function<void()> check);

    // A screen point where no window of a test lies.
    static QPoint Nowhere() { return {-500, -500}; }

protected:
    bool event(QEvent* event) override;

private:
    // Sends the event that make gives when this step's turn comes.
    void Send(std::function<QEvent*()> make);

    QTimer watchdog_;
    int pendingSteps_ = 0;
};
