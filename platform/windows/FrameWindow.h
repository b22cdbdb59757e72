#pragma once
// The program's frame window: a menu bar of the window's own (not the desktop's global
// one, so that access keys work alike everywhere), a pane along the left edge, the client
// area beside it and a pane along the bottom across the whole width. Its placement is in
// twips, the inside of the frame without its border, so that what is read back and set
// again is the same rectangle.
#include "platform/geometry/Twips.h"
#include "platform/windows/WindowHandle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class MenuItem;
class Picture;
class QWidget;

// One entry of the menu bar's tree: a top-level menu, an item, or a submenu with items.
struct MenuNode {
    std::shared_ptr<MenuItem> item;
    std::vector<MenuNode> children;
};

class FrameWindow {
public:
    enum class State { Normal = 0, Minimised = 1, Maximised = 2 };

    FrameWindow();
    ~FrameWindow();
    FrameWindow(const FrameWindow&) = delete;
    FrameWindow& operator=(const FrameWindow&) = delete;

    // Builds the menu bar. Each item follows its MenuItem from then on; a caption of "-"
    // shows as a separator; opening a menu or submenu calls Open of its item first.
    void SetMenus(const std::vector<MenuNode>& menus);

    std::string Caption() const;
    void SetCaption(const std::string& caption);
    // The window's icon; the dialogs shown over the window take it as theirs.
    void SetIcon(const Picture& icon);
    Twips::Rect Placement() const;
    void SetPlacement(const Twips::Rect& placement);
    State WindowState() const;
    void SetWindowState(State state);

    void Show();
    void Hide();
    bool IsVisible() const;
    // Asks the window to close, as its close box does.
    void Close();
    void SetFocus();

    // The window is asked to close: false keeps it open.
    void SetCloseHandler(std::function<bool()> handler);
    // The window was moved or resized.
    void SetPlacementHandler(std::function<void()> handler);
    // Runs before a menu opens and before the command of every menu item the user chooses.
    void SetCommandHandler(std::function<void()> handler);
    // The window gained the activation.
    void SetActivateHandler(std::function<void()> handler);

    // The panes take the widgets over; the client area is what they leave.
    void SetLeftPane(QWidget* pane);
    void ShowLeftPane(bool visible);
    bool LeftPaneVisible() const;
    void SetClient(QWidget* client);
    void SetBottomPane(QWidget* pane);

    WindowHandle Handle() const;

private:
    class Window;

    std::unique_ptr<Window> window_;
};
