#pragma once
// A floating tool window: a small title bar with a close box, a sizable border, no minimise
// or maximise box, kept above its owner by the window system. Its one control fills the
// client area. The close box does not close it: it tells the program, which decides. The
// program is also told when the window gains or loses the activation, when it is resized,
// and when the Alt key goes down in its control. Its placement is in twips, the inside of
// the frame without its border, so that what is read back and set again is the same.
#include "platform/controls/DialogControl.h"
#include "platform/geometry/Twips.h"
#include "platform/windows/WindowHandle.h"

#include <functional>
#include <memory>
#include <string>

class QWidget;

class ToolWindow {
public:
    explicit ToolWindow(const std::string& caption);
    ~ToolWindow();
    ToolWindow(const ToolWindow&) = delete;
    ToolWindow& operator=(const ToolWindow&) = delete;

    // Makes the one control, with the window as its parent and the arguments, to fill it.
    template <class Control, class... Args>
    Control& SetClient(Args&&... args)
    {
        auto control = std::make_unique<Control>(Widget(), std::forward<Args>(args)...);
        Control& client = *control;
        Keep(std::move(control));
        return client;
    }

    enum class Keys { Take, Leave };
    // Shows the window over the owner, without blocking; with Keys::Take it activates the
    // window, with Keys::Leave the keyboard stays where it is.
    void Show(WindowHandle owner, Keys keys = Keys::Take);
    void Hide();
    bool IsVisible() const;
    bool IsActive() const;
    std::string Caption() const;
    Twips::Rect Placement() const;
    void SetPlacement(const Twips::Rect& placement);
    // The narrowest the user can make the window.
    void SetMinimumWidth(int twips);

    // True when the window gained the activation, false when it lost it.
    void SetActivateHandler(std::function<void(bool active)> handler);
    void SetCloseBoxHandler(std::function<void()> handler);
    void SetResizeHandler(std::function<void()> handler);
    void SetAltKeyHandler(std::function<void()> handler);

    QWidget* Widget() const;

private:
    class Window;

    void Keep(std::unique_ptr<DialogControl> control);

    std::unique_ptr<Window> window_;
};
