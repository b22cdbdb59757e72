/*
 * Builds each dialog as a private QDialog subclass that owns every control made through the Add
 * methods, holds the OK and Cancel handlers and maps each checked widget to its leave check. Every
 * focus change in the application reaches FocusMoved, which runs the check of the widget the focus
 * left and puts the focus back when it fails. PressOk runs the same check on the focused widget
 * before the OK handler. Cancel, Esc and the close box all arrive at reject, where a cancel
 * handler takes the place of closing. PrepareOver runs before exec or show, so the native window
 * has its owner and type hints when it maps.
 */
#include "platform/windows/DialogWindow.h"

#include "platform/controls/CommandButton.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListView.h"
#include "platform/controls/TextBox.h"
#include "platform/geometry/TwipsRect.h"
#include "platform/pictures/Picture.h"
#include "platform/runtime/EventEntry.h"
#include "platform/text/ElidedText.h"
#include "platform/text/WindowsFont.h"
#include "platform/windows/ActivationReturn.h"
#include "platform/windows/CloseBoxOnly.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <map>

class DialogWindow::Window final : public QDialog {
public:
    Window(const std::string& caption, int clientWidth, int clientHeight, Border border)
    {
        // A borderless dialog gets no title bar. Otherwise CustomizeWindowHint switches off the
        // default decorations, so only the title and close button asked for here appear, and the
        // fixed-size hint keeps the border from offering a resize.
        setWindowFlags(border == Border::None ? Qt::Dialog | Qt::FramelessWindowHint
                                              : Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                                    Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
        // Caption() reads back the title as set here, which is the elided text and not the string
        // passed in.
        setWindowTitle(ElidedText::OnScreen(caption, font()));
        setFixedSize(Twips::ToPixels(clientWidth), Twips::ToPixels(clientHeight));
        // The signal covers focus changes in every window of the application, and FocusMoved drops
        // those that do not concern this one. Passing this as the context ends the connection when
        // the dialog is destroyed.
        QObject::connect(qApp, &QApplication::focusChanged, this,
                         [this](QWidget* from, QWidget* to) { FocusMoved(from, to); });
    }

    // Creates the control, hands its ownership to controls_ and returns it as its own type. The
    // cast holds because the element was just made as a Control.
    template <class Control, class... Args>
    Control& Keep(Args&&... args)
    {
        controls_.push_back(std::make_unique<Control>(std::forward<Args>(args)...));
        return static_cast<Control&>(*controls_.back());
    }

    // With a cancel handler set, the dialog does not close here: it stays open unless the handler
    // hides it.
    void reject() override
    {
        EventEntry::Run([this] {
            if (cancelHandler_) {
                cancelHandler_();
            } else {
                done(QDialog::Rejected);
            }
        });
    }

    // The OK handler runs only when the focused widget has no leave check or its check passes.
    void PressOk()
    {
        EventEntry::Run([this] {
            if (CheckFocused() && okHandler_) {
                okHandler_();
            }
        });
    }

    // A widget with no entry in leaveChecks_ counts as a pass. On a failed check the focus is set
    // on that widget again and the caller learns not to go on.
    bool CheckFocused()
    {
        QWidget* focused = focusWidget();
        const auto check = leaveChecks_.find(focused);
        if (check == leaveChecks_.end() || check->second()) {
            return true;
        }
        focused->setFocus(Qt::OtherFocusReason);
        return false;
    }

    // Takes the owner's icon, names the owner to the window system, asks for the close box
    // alone and, the first time, centres the window on the owner (on the screen without one).
    // A window that has grown since it last showed is moved back onto the screen.
    void PrepareOver(QWidget* owner)
    {
        if (owner != nullptr) {
            setWindowIcon(owner->windowIcon());
        }
        // The clamp below uses the available area of the screen the dialog is on, so docks and
        // panels stay clear.
        const QRect screenArea = screen()->availableGeometry();
        if (!shownBefore_) {
            shownBefore_ = true;
            // The dialog is centred on the owner's frame only when the owner is showing, and on
            // the screen otherwise. For example, an owner frame centred at (600,400) and a dialog
            // whose rect is centred at (150,100) put the top left corner at (450,300).
            const QRect area = owner != nullptr && owner->isVisible() ? owner->frameGeometry() : screenArea;
            move(area.center() - rect().center());
        }
        // Keeps the whole window inside the area, and max is applied after min, so the left and
        // top edges win when the window is bigger than the area. For example, with an area 0..1919
        // wide and a width of 400, an x of 1700 becomes min(1700, 1920 - 400) = 1520.
        move(std::max(std::min(x(), screenArea.right() + 1 - width()), screenArea.left()),
             std::max(std::min(y(), screenArea.bottom() + 1 - height()), screenArea.top()));
        winId(); // the native window, so that its owner can be named
        // An owner that has no native window is not named, and the dialog still shows.
        if (owner != nullptr && owner->windowHandle() != nullptr) {
            windowHandle()->setTransientParent(owner->windowHandle());
        }
        AskForCloseBoxOnly(*this);
    }

    // Owns every added control in creation order. The DialogWindow destructor clears this before
    // the QDialog deletes the widgets they use.
    std::vector<std::unique_ptr<DialogControl>> controls_;
    // Keyed by the control's widget, which is what focusChanged reports. A second SetLeaveCheck on
    // the same control replaces the first.
    std::map<QWidget*, std::function<bool()>> leaveChecks_;
    std::function<void()> okHandler_;
    std::function<void()> cancelHandler_;
    // The one widget the focus may move to without a check. A later Cancel button replaces it.
    QPushButton* cancelButton_ = nullptr;
    DialogControl* firstControl_ = nullptr;
    // Centring happens only on the first PrepareOver. Later shows keep the last position, clamped
    // to the screen.
    bool shownBefore_ = false;

protected:
    // Runs after the base class's handling, so the first control gets the focus on every show.
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        if (firstControl_ != nullptr) {
            firstControl_->Focus();
        }
    }

private:
    // The focus is about to settle on another control of this window: the control it left
    // may refuse to let it go, except to the Cancel button.
    void FocusMoved(QWidget* from, QWidget* to)
    {
        // Skips re-entry while a check or its refocus is under way, changes while the dialog is
        // hidden, the focus leaving the application, a move to the Cancel button and moves into
        // any other window.
        if (checking_ || !isVisible() || to == nullptr || to == cancelButton_ || to->window() != this) {
            return;
        }
        const auto check = leaveChecks_.find(from);
        if (check == leaveChecks_.end()) {
            return;
        }
        // checking_ stays set through setFocus, so the focus change the refocus itself causes is
        // not checked again.
        checking_ = true;
        bool passed = true;
        EventEntry::Run([&] { passed = check->second(); });
        if (!passed) {
            from->setFocus(Qt::OtherFocusReason);
        }
        checking_ = false;
    }

    bool checking_ = false;
};

DialogWindow::DialogWindow(const std::string& caption, int clientWidth, int clientHeight, Border border)
    : window_(std::make_unique<Window>(caption, clientWidth, clientHeight, border))
{
}

DialogWindow::~DialogWindow()
{
    // The controls name widgets of the window: they go first.
    window_->controls_.clear();
}

Label& DialogWindow::AddLabel(const std::string& caption, const Twips::Rect& place, const LabelStyle& style)
{
    // The QLabel is parented to the dialog, which owns and deletes it.
    auto* label = new QLabel(QString::fromStdString(caption), window_.get());
    label->setGeometry(PixelRect(place));
    label->setFont(WindowsFont(style.font, style.points, style.bold));
    QPalette colours = label->palette();
    // The colour is red in the low byte, then green, then blue: 0x0000FF is pure red and 0xFF0000
    // pure blue.
    colours.setColor(QPalette::WindowText,
                     QColor(style.color & 0xFF, (style.color >> 8) & 0xFF, (style.color >> 16) & 0xFF));
    label->setPalette(colours);
    const Qt::Alignment across = style.align == LabelStyle::Align::Right    ? Qt::AlignRight
                                 : style.align == LabelStyle::Align::Centre ? Qt::AlignHCenter
                                                                            : Qt::AlignLeft;
    label->setAlignment(across | Qt::AlignTop);
    label->setWordWrap(true);
    return window_->Keep<Label>(label);
}

void DialogWindow::AddPicture(const Picture& picture, int left, int top)
{
    auto* label = new QLabel(window_.get());
    label->setPixmap(QPixmap::fromImage(picture.Image()));
    // The position comes from twips and the size from the picture's own Width and Height, so the
    // picture is not scaled to a rectangle.
    label->setGeometry(Twips::ToPixels(left), Twips::ToPixels(top), picture.Width(), picture.Height());
    label->lower(); // beneath the labels drawn over it
}

TextBox& DialogWindow::AddTextBox(const Twips::Rect& place, const TextBoxStyle& style)
{
    TextBox& box = window_->Keep<TextBox>(window_.get(), style);
    box.Widget()->setGeometry(PixelRect(place));
    box.Widget()->setFont(WindowsFont("Courier New", 9));
    return box;
}

ListView& DialogWindow::AddListView(const Twips::Rect& place)
{
    ListView& list = window_->Keep<ListView>(window_.get());
    list.Widget()->setGeometry(PixelRect(place));
    return list;
}

CommandButton& DialogWindow::AddButton(const std::string& caption, const Twips::Rect& place, ButtonRole role)
{
    auto* button = new QPushButton(QString::fromStdString(caption), window_.get());
    button->setGeometry(PixelRect(place));
    // Only the OK button is the default, so Enter presses it. The others are not auto-default, so
    // focusing one of them does not take Enter away from OK.
    switch (role) {
    case ButtonRole::Ok:
        button->setDefault(true);
        // Clicks go through PressOk, so the focused control's leave check runs first.
        QObject::connect(button, &QPushButton::clicked, window_.get(), [this] { window_->PressOk(); });
        break;
    case ButtonRole::Cancel:
        button->setAutoDefault(false);
        window_->cancelButton_ = button;
        // Cancel shares reject with Esc and the close box, and FocusMoved lets the focus reach
        // this button unchecked.
        QObject::connect(button, &QPushButton::clicked, window_.get(), [this] { window_->reject(); });
        break;
    case ButtonRole::Plain: button->setAutoDefault(false); break;
    }
    return window_->Keep<CommandButton>(button);
}

void DialogWindow::Keep(std::unique_ptr<DialogControl> control)
{
    window_->controls_.push_back(std::move(control));
}

void DialogWindow::SetOkHandler(std::function<void()> handler)
{
    window_->okHandler_ = std::move(handler);
}

void DialogWindow::SetCancelHandler(std::function<void()> handler)
{
    window_->cancelHandler_ = std::move(handler);
}

void DialogWindow::SetFirstControl(DialogControl& control)
{
    window_->firstControl_ = &control;
}

void DialogWindow::SetLeaveCheck(DialogControl& control, std::function<bool()> check)
{
    window_->leaveChecks_[control.Widget()] = std::move(check);
}

void DialogWindow::ShowModal(WindowHandle owner)
{
    // Lives until exec returns.
    const ActivationReturn activation(owner.widget);
    window_->PrepareOver(owner.widget);
    // Set on every show because ShowModeless on the same window sets it back to NonModal.
    window_->setWindowModality(Qt::ApplicationModal);
    window_->exec();
}

void DialogWindow::ShowModeless(WindowHandle owner)
{
    window_->PrepareOver(owner.widget);
    window_->setWindowModality(Qt::NonModal);
    window_->show();
}

void DialogWindow::Hide()
{
    // done hides the dialog and makes a running exec return. A hidden dialog is left alone.
    if (window_->isVisible()) {
        window_->done(QDialog::Accepted);
    }
}

bool DialogWindow::IsVisible() const
{
    return window_->isVisible();
}

void DialogWindow::SetClientSize(int width, int height)
{
    window_->setFixedSize(Twips::ToPixels(width), Twips::ToPixels(height));
}

int DialogWindow::ClientWidth() const
{
    return Twips::FromPixels(window_->width());
}

int DialogWindow::ClientHeight() const
{
    return Twips::FromPixels(window_->height());
}

std::string DialogWindow::Caption() const
{
    return window_->windowTitle().toStdString();
}

QWidget* DialogWindow::Widget() const
{
    return window_.get();
}
