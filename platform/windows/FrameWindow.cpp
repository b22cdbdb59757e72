/*
 * Wraps a QMainWindow whose central widget is a grid: the left pane at row 0, column 0, the client
 * beside it and the bottom pane across both columns of row 1. The menus are built once from a
 * MenuNode tree. Each QAction is bound to its shared MenuItem, whose change handler refreshes the
 * action, and the window keeps the items so that it can unhook them when destroyed. Activation,
 * close requests, moves, resizes and menu commands reach the program's handlers through
 * EventEntry::Run.
 */
#include "platform/windows/FrameWindow.h"

#include "platform/geometry/TwipsRect.h"
#include "platform/pictures/Picture.h"
#include "platform/runtime/EventEntry.h"
#include "platform/text/ElidedText.h"
#include "platform/windows/ActivationReturn.h"
#include "platform/windows/MenuItem.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QIcon>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>

class FrameWindow::Window final : public QMainWindow {
public:
    // The grid's parent widget is made here and becomes the central widget. The layout is reached
    // later through layout_.
    Window() : layout_(new QGridLayout(new QWidget(this)))
    {
        menuBar()->setNativeMenuBar(false);
        layout_->setContentsMargins(0, 0, 0, 0);
        layout_->setSpacing(0);
        // Row 0 and column 1 take all the extra space, so the client grows with the window while
        // the left pane keeps its width and the bottom pane its height.
        layout_->setRowStretch(0, 1);
        layout_->setColumnStretch(1, 1);
        setCentralWidget(layout_->parentWidget());
    }

    ~Window() override
    {
        // The items outlive the window: they must stop telling its actions of changes.
        for (const auto& item : bound_) {
            item->SetChangeHandler(nullptr);
        }
    }

    // A recursive walk. At the top level every node becomes a menu, children or not. Below it, a
    // node with children becomes a submenu and one without becomes an action. Texts start empty
    // until Bind fills them from the item.
    void AddMenus(const std::vector<MenuNode>& nodes, QMenu* parent)
    {
        for (const MenuNode& node : nodes) {
            if (parent == nullptr || !node.children.empty()) {
                QMenu* menu = parent == nullptr ? menuBar()->addMenu(QString()) : parent->addMenu(QString());
                Bind(menu->menuAction(), node.item);
                // Before the menu opens, the command handler runs and then the item's Open. Open
                // may change the items beneath, and those changes reach their actions through
                // their change handlers before the menu draws. The lambda holds the shared_ptr, so
                // the item lives as long as the connection does.
                QObject::connect(menu, &QMenu::aboutToShow, menu, [this, item = node.item] {
                    EventEntry::Run([&] {
                        RunCommandHandler();
                        item->Open();
                    });
                });
                AddMenus(node.children, menu);
            } else {
                QAction* action = parent->addAction(QString());
                Bind(action, node.item);
                QObject::connect(action, &QAction::triggered, action, [this, action, item = node.item] {
                    EventEntry::Run([&] {
                        RunCommandHandler();
                        item->Click();
                    });
                    // Runs after the click handler, so the check mark shows the state the handler
                    // left in the item.
                    Apply(action, *item); // a checkable action has toggled itself meanwhile
                });
            }
        }
    }

    // A null widget is ignored, so a pane can stay empty.
    void Place(int row, int column, int columnSpan, QWidget* widget)
    {
        if (widget != nullptr) {
            layout_->addWidget(widget, row, column, 1, columnSpan);
        }
    }

    QWidget* LeftPane() const
    {
        // An empty cell gives null, and then ShowLeftPane does nothing.
        QLayoutItem* item = layout_->itemAtPosition(0, 0);
        return item != nullptr ? item->widget() : nullptr;
    }

    std::function<bool()> closeHandler_;
    std::function<void()> placementHandler_;
    std::function<void()> commandHandler_;
    std::function<void()> activateHandler_;

protected:
    bool event(QEvent* event) override
    {
        // Reported on every activation, before Qt's own handling.
        if (event->type() == QEvent::WindowActivate && activateHandler_) {
            EventEntry::Run(activateHandler_);
        }
        return QMainWindow::event(event);
    }

    void closeEvent(QCloseEvent* event) override
    {
        bool close = false;
        // Without a close handler the window closes; otherwise the handler's answer decides.
        EventEntry::Run([&] { close = !closeHandler_ || closeHandler_(); });
        if (close) {
            event->accept();
        } else {
            event->ignore();
        }
    }

    void resizeEvent(QResizeEvent* event) override
    {
        QMainWindow::resizeEvent(event);
        // Moves and resizes both reach the one placement handler after Qt has updated the
        // geometry, so Placement() reads the new value.
        PlacementChanged();
    }

    void moveEvent(QMoveEvent* event) override
    {
        QMainWindow::moveEvent(event);
        PlacementChanged();
    }

private:
    void RunCommandHandler() const
    {
        if (commandHandler_) {
            commandHandler_();
        }
    }

    void Bind(QAction* action, const std::shared_ptr<MenuItem>& item)
    {
        // Kept in bound_ so that the destructor can clear its change handler. The handler captures
        // a raw pointer, because an item holding a shared_ptr to itself would never be freed.
        bound_.push_back(item);
        item->SetChangeHandler([action, raw = item.get()] { Apply(action, *raw); });
        Apply(action, *item);
    }

    static void Apply(QAction* action, const MenuItem& item)
    {
        // Only a caption of exactly "-" makes a separator, and a separator gets no text.
        const bool separator = item.Caption() == "-";
        action->setSeparator(separator);
        action->setText(separator ? QString() : ElidedText::OnScreen(item.Caption(), action->font()));
        action->setVisible(item.Visible());
        action->setEnabled(item.Enabled());
        // The action is checkable only while its item is checked, so its check state always
        // matches the item.
        action->setCheckable(item.Checked());
        action->setChecked(item.Checked());
    }

    void PlacementChanged()
    {
        if (placementHandler_) {
            EventEntry::Run(placementHandler_);
        }
    }

    QGridLayout* layout_;
    std::vector<std::shared_ptr<MenuItem>> bound_;
};

FrameWindow::FrameWindow() : window_(std::make_unique<Window>())
{
}

FrameWindow::~FrameWindow() = default;

void FrameWindow::SetMenus(const std::vector<MenuNode>& menus)
{
    window_->AddMenus(menus, nullptr);
}

std::string FrameWindow::Caption() const
{
    return window_->windowTitle().toStdString();
}

void FrameWindow::SetCaption(const std::string& caption)
{
    window_->setWindowTitle(ElidedText::OnScreen(caption, window_->font()));
}

void FrameWindow::SetIcon(const Picture& icon)
{
    window_->setWindowIcon(QIcon(QPixmap::fromImage(icon.Image())));
}

Twips::Rect FrameWindow::Placement() const
{
    return TwipsRect(window_->geometry());
}

void FrameWindow::SetPlacement(const Twips::Rect& placement)
{
    window_->setGeometry(PixelRect(placement));
}

FrameWindow::State FrameWindow::WindowState() const
{
    const Qt::WindowStates states = window_->windowState();
    // Minimised is tested first because a minimised window can also carry the maximised flag, to
    // be restored to.
    if (states.testFlag(Qt::WindowMinimized)) {
        return State::Minimised;
    }
    return states.testFlag(Qt::WindowMaximized) ? State::Maximised : State::Normal;
}

void FrameWindow::SetWindowState(State state)
{
    switch (state) {
    case State::Normal: window_->setWindowState(Qt::WindowNoState); break;
    case State::Minimised: window_->setWindowState(Qt::WindowMinimized); break;
    case State::Maximised: window_->setWindowState(Qt::WindowMaximized); break;
    }
}

void FrameWindow::Show()
{
    window_->show();
    // As a window shown on Windows: without a window manager it would not take the keys.
    ActivationReturn::Activate(*window_);
}

void FrameWindow::Hide()
{
    window_->hide();
}

bool FrameWindow::IsVisible() const
{
    return window_->isVisible();
}

void FrameWindow::Close()
{
    window_->close();
}

void FrameWindow::SetFocus()
{
    // The window is activated first, then the frame itself takes the keyboard focus.
    ActivationReturn::Activate(*window_);
    window_->setFocus(Qt::OtherFocusReason);
}

void FrameWindow::SetCloseHandler(std::function<bool()> handler)
{
    window_->closeHandler_ = std::move(handler);
}

void FrameWindow::SetPlacementHandler(std::function<void()> handler)
{
    window_->placementHandler_ = std::move(handler);
}

void FrameWindow::SetCommandHandler(std::function<void()> handler)
{
    window_->commandHandler_ = std::move(handler);
}

void FrameWindow::SetActivateHandler(std::function<void()> handler)
{
    window_->activateHandler_ = std::move(handler);
}

void FrameWindow::SetLeftPane(QWidget* pane)
{
    window_->Place(0, 0, 1, pane);
}

void FrameWindow::ShowLeftPane(bool visible)
{
    if (QWidget* pane = window_->LeftPane()) {
        pane->setVisible(visible);
    }
}

bool FrameWindow::LeftPaneVisible() const
{
    const QWidget* pane = window_->LeftPane();
    // isHidden and not isVisible: a pane set to show inside a frame that is not yet shown still
    // counts as shown.
    return pane != nullptr && !pane->isHidden();
}

void FrameWindow::SetClient(QWidget* client)
{
    window_->Place(0, 1, 1, client);
}

void FrameWindow::SetBottomPane(QWidget* pane)
{
    // Spans both columns, under the left pane and the client.
    window_->Place(1, 0, 2, pane);
}

WindowHandle FrameWindow::Handle() const
{
    return {window_.get()};
}
