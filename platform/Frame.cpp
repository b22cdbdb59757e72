/*
 * Gives a frame a widget surface, placed in a parent frame's widget or standing alone as a user
 * control, and runs its resize handler through EventEntry after Qt's own resize handling.
 */
#include "platform/Frame.h"

#include "platform/EventEntry.h"

#include <QResizeEvent>
#include <QWidget>

class Frame::Surface final : public QWidget {
public:
    explicit Surface(QWidget* parent) : QWidget(parent) { setAutoFillBackground(true); }

    std::function<void()> resized;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (resized) {
            // EventEntry keeps a throwing handler from crossing Qt's event loop.
            EventEntry::Run(resized);
        }
    }
};

Frame::Frame(Frame* parent) : Frame(new Surface(parent != nullptr ? parent->Widget() : nullptr))
{
    // A frame made without a parent is a user control, whose surface this object may have to
    // delete.
    userControl_ = parent == nullptr;
}

Frame::Frame(Surface* surface) : PlacedControl(surface), surface_(surface), userControl_(false) {}

Frame::~Frame()
{
    // Nothing is left to do once the surface is gone.
    if (surface_.isNull()) {
        return;
    }
    // The surface can outlive this object under its parent, so later resizes must call no handler.
    surface_->resized = nullptr;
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
