/*
 * Wraps a Qt tool widget, owned through a unique pointer, that holds one control in a margin-free
 * layout and passes activation, close box, resize and Alt key events to handlers the program sets.
 * Each handler runs inside EventEntry::Run, and only when it is set. Show names the owner as
 * transient parent before showing the window. Placement and sizes are converted between twips and
 * pixels at each call.
 */
#include "platform/windows/ToolWindow.h"

#include "platform/geometry/TwipsRect.h"
#include "platform/runtime/EventEntry.h"
#include "platform/text/ElidedText.h"
#include "platform/windows/ActivationReturn.h"
#include "platform/windows/CloseBoxOnly.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

class ToolWindow::Window final : public QWidget {
public:
    explicit Window(const std::string& caption)
        : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
          layout_(new QVBoxLayout(this))
    {
        // The title is elided to fit the screen in the window's font, so Caption returns the
        // elided text, not the caption given.
        setWindowTitle(ElidedText::OnScreen(caption, font()));
        layout_->setContentsMargins(0, 0, 0, 0);
    }

    ~Window() override
    {
        // A window that goes while active is told of its deactivation no more.
        activateHandler_ = nullptr;
        client_.reset();
    }

    void Keep(std::unique_ptr<DialogControl> control)
    {
        client_ = std::move(control);
        // The window can be made as small as the system allows: the control does not hold
        // it larger.
        client_->Widget()->setMinimumSize(1, 1);
        layout_->addWidget(client_->Widget());
        // The filter watches the control widget itself, so an Alt key press that goes to a child
        // of the control is not seen.
        client_->Widget()->installEventFilter(this);
    }

    std::function<void(bool)> activateHandler_;
    std::function<void()> closeBoxHandler_;
    std::function<void()> resizeHandler_;
    std::function<void()> altKeyHandler_;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate) {
            Tell(activateHandler_, event->type() == QEvent::WindowActivate);
        }
        return QWidget::event(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        // Ignoring the event keeps the window open; the close box handler decides what happens.
        event->ignore();
        Tell(closeBoxHandler_);
    }

    void resizeEvent(QResizeEvent* event) override
    {
        // The base handles the resize first, so the handler reads the new size.
        QWidget::resizeEvent(event);
        Tell(resizeHandler_);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
            Tell(altKeyHandler_);
        }
        // The base result is returned, so the Alt press still reaches the control.
        return QWidget::eventFilter(watched, event);
    }

private:
    template <class... Args>
    static void Tell(const std::function<void(Args...)>& handler, Args... args)
    {
        if (handler) {
            // The handler and arguments are captured by reference, which holds because Run is
            // given the lambda during this call.
            EventEntry::Run([&] { handler(args...); });
        }
    }

    QVBoxLayout* layout_;
    std::unique_ptr<DialogControl> client_;
};

ToolWindow::ToolWindow(const std::string& caption) : window_(std::make_unique<Window>(caption))
{
}

ToolWindow::~ToolWindow() = default;

void ToolWindow::Keep(std::unique_ptr<DialogControl> control)
{
    window_->Keep(std::move(control));
}

void ToolWindow::Show(WindowHandle owner, Keys keys)
{
    // winId creates the native window, so windowHandle() is not null when the transient parent is
    // set.
    window_->winId(); // the native window, so that its owner can be named
    // With no owner, or an owner without a native window, the window is shown with no transient
    // parent.
    if (owner.widget != nullptr && owner.widget->windowHandle() != nullptr) {
        window_->windowHandle()->setTransientParent(owner.widget->windowHandle());
    }
    AskForCloseBoxOnly(*window_);
    // Also tells a window manager not to hand the window the keyboard.
    window_->setAttribute(Qt::WA_ShowWithoutActivating, keys == Keys::Leave);
    window_->show();
    window_->raise();
    if (keys == Keys::Take) {
        ActivationReturn::Activate(*window_);
    }
}

void ToolWindow::Hide()
{
    window_->hide();
}

bool ToolWindow::IsVisible() const
{
    return window_->isVisible();
}

bool ToolWindow::IsActive() const
{
    return window_->isActiveWindow();
}

std::string ToolWindow::Caption() const
{
    return window_->windowTitle().toStdString();
}

Twips::Rect ToolWindow::Placement() const
{
    return TwipsRect(window_->geometry());
}

void ToolWindow::SetPlacement(const Twips::Rect& placement)
{
    window_->setGeometry(PixelRect(placement));
}

void ToolWindow::SetMinimumWidth(int twips)
{
    // The twips are converted to pixels once, so a later change of pixel scale does not update
    // this minimum.
    window_->setMinimumWidth(Twips::ToPixels(twips));
}

void ToolWindow::SetActivateHandler(std::function<void(bool active)> handler)
{
    window_->activateHandler_ = std::move(handler);
}

void ToolWindow::SetCloseBoxHandler(std::function<void()> handler)
{
    window_->closeBoxHandler_ = std::move(handler);
}

void ToolWindow::SetResizeHandler(std::function<void()> handler)
{
    window_->resizeHandler_ = std::move(handler);
}

void ToolWindow::SetAltKeyHandler(std::function<void()> handler)
{
    window_->altKeyHandler_ = std::move(handler);
}

QWidget* ToolWindow::Widget() const
{
    // SetClient passes this widget as the parent of the control it makes.
    return window_.get();
}
