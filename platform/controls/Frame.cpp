/*
 * A Frame wraps a Surface, a plain QWidget that fills its background and passes resizes and wheel
 * turns to handlers run through EventEntry::Run. The handlers are stored on the surface, so the
 * destructor clears them, and the QPointer notices a surface that a container has already deleted.
 * A frame with no parent frame is a user control's surface.
 */
#include "platform/controls/Frame.h"

#include "platform/runtime/EventEntry.h"

#include <QResizeEvent>
#include <QWheelEvent>
#include <QWidget>

class Frame::Surface final : public QWidget {
public:
    explicit Surface(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

    std::function<void()> resized;
    std::function<void(int rows)> wheeled;

protected:
    void wheelEvent(QWheelEvent* event) override
    {
        if (!wheeled) {
            QWidget::wheelEvent(event);
            return;
        }
        event->accept();
        // A fine-grained wheel turns in parts of a notch: they count once they make one.
        constexpr int kNotch = 120;
        // Three turns of 40 make 40, 80, then 120: one notch with a rest of 0. A turn of -130
        // gives -1 notch and keeps -10, since the division truncates toward zero.
        wheelRest_ += event->angleDelta().y();
        const int notches = wheelRest_ / kNotch;
        wheelRest_ -= notches * kNotch;
        if (notches != 0) {
            // A positive y means a turn away from the user, hence the negated count.
            EventEntry::Run([&] { wheeled(-notches); });
        }
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (resized) {
            EventEntry::Run(resized);
        }
    }

private:
    int wheelRest_ = 0;
};

Frame::Frame(Frame* parent) : Frame(new Surface(parent != nullptr ? parent->Widget() : nullptr))
{
    userControl_ = parent == nullptr;
}

Frame::Frame(Surface* surface) : PlacedControl(surface), surface_(surface), userControl_(false)
{
}

Frame::~Frame()
{
    if (surface_.isNull()) {
        return;
    }
    surface_->resized = nullptr;
    surface_->wheeled = nullptr;
    // A user control's surface that no container took over is this object's to remove.
    if (userControl_ && surface_->parent() == nullptr) {
        delete surface_.data();
    }
}

void Frame::SetFixedWidth(int width)
{
    surface_->setFixedWidth(width);
}

void Frame::SetResizeHandler(std::function<void()> handler)
{
    surface_->resized = std::move(handler);
}

void Frame::SetWheelHandler(std::function<void(int rows)> handler)
{
    surface_->wheeled = std::move(handler);
}
