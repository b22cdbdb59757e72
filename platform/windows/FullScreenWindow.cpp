/*
 * A frameless modal QDialog covers the whole screen of the owner, or the primary screen when there
 * is no owner. It holds one Box child, which takes the keyboard focus and paints a stored image.
 * PaintPicture scales the picture once to the box's current size and keeps the result, so paint
 * events only copy it, and moving or resizing the box later does not rescale it. reject is
 * overridden, so Esc and close requests only tell the program, and the done in Hide is what ends
 * exec.
 */
#include "platform/windows/FullScreenWindow.h"

#include "platform/runtime/EventEntry.h"
#include "platform/windows/ActivationReturn.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QWidget>

class FullScreenWindow::Box final : public QWidget {
public:
    explicit Box(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

    void Paint(const QImage& picture)
    {
        // A null picture or a box with no area leaves the image empty. It then paints nothing, and
        // the dialog's filled background shows through. For example, a 320x200 picture in a
        // 640x400 box is stretched to 640x400 whatever its aspect.
        image_ = picture.isNull() || width() <= 0 || height() <= 0
                     ? QImage()
                     : picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        update();
    }

    const QImage& Image() const { return image_; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!image_.isNull()) {
            QPainter(this).drawImage(0, 0, image_);
        }
    }

private:
    QImage image_;
};

class FullScreenWindow::Window final : public QDialog {
public:
    explicit Window(QWidget* owner) : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint), box_(new Box(this))
    {
        setModal(true);
        setAutoFillBackground(true);
        // geometry() is the full screen and not the available area, so panels and docks are
        // covered too.
        QScreen* screen =
            owner != nullptr && owner->screen() != nullptr ? owner->screen() : QGuiApplication::primaryScreen();
        setGeometry(screen->geometry());
        box_->setFocus(Qt::OtherFocusReason);
    }

    Box& PictureBox() const { return *box_; }

    std::function<void()> activateHandler_;
    std::function<void()> closeRequestHandler_;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate && activateHandler_) {
            EventEntry::Run(activateHandler_);
        }
        return QDialog::event(event);
    }

    // Esc and the window system's close requests end up here; only Hide closes the window.
    void reject() override
    {
        // Without a handler nothing happens: Esc does not close the window.
        if (closeRequestHandler_) {
            EventEntry::Run(closeRequestHandler_);
        }
    }

private:
    Box* box_;
};

FullScreenWindow::FullScreenWindow(WindowHandle owner) : window_(std::make_unique<Window>(owner.widget))
{
}

FullScreenWindow::~FullScreenWindow() = default;

int FullScreenWindow::ClientWidth() const
{
    // Pixels here, unlike the twips of the other windows.
    return window_->width();
}

int FullScreenWindow::ClientHeight() const
{
    return window_->height();
}

void FullScreenWindow::PlacePictureBox(int left, int top, int width, int height)
{
    window_->PictureBox().setGeometry(left, top, width, height);
}

void FullScreenWindow::PaintPicture(const QImage& picture)
{
    window_->PictureBox().Paint(picture);
}

const QImage& FullScreenWindow::BoxImage() const
{
    return window_->PictureBox().Image();
}

void FullScreenWindow::SetActivateHandler(std::function<void()> handler)
{
    window_->activateHandler_ = std::move(handler);
}

void FullScreenWindow::SetCloseRequestHandler(std::function<void()> handler)
{
    window_->closeRequestHandler_ = std::move(handler);
}

void FullScreenWindow::ShowModal()
{
    const ActivationReturn activation(window_->parentWidget());
    // The focus is set again before each show, since it may have moved since the constructor set
    // it.
    window_->PictureBox().setFocus(Qt::OtherFocusReason);
    window_->exec();
}

void FullScreenWindow::Hide()
{
    // done makes exec in ShowModal return. A hidden window is left alone.
    if (window_->isVisible()) {
        window_->done(QDialog::Accepted);
    }
}

bool FullScreenWindow::IsVisible() const
{
    return window_->isVisible();
}

QWidget* FullScreenWindow::Widget() const
{
    return window_.get();
}
