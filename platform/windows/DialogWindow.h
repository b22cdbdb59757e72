#pragma once
// A dialog window laid out in twips, with the rules every dialog of the program shares: a
// fixed border (or none) without minimise and maximise boxes, centred on its owner when it
// first shows; the OK button is the default button and the Cancel button answers Esc;
// Cancel, Esc and the close box all reach one close handler and none of them destroys the
// window, so it can be shown again. A control can carry a check that runs when the focus
// is about to leave it for any control but the Cancel button; when the check fails the
// focus goes back to it.
#include "platform/controls/DialogControl.h"
#include "platform/geometry/Twips.h"
#include "platform/windows/WindowHandle.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class CommandButton;
class Label;
class ListView;
class Picture;
class QWidget;
class TextBox;
struct TextBoxStyle;

// How a label's text looks; colours are red + 256 x green + 65536 x blue.
struct LabelStyle {
    std::string font = "MS Sans Serif";
    double points = 8.25;
    bool bold = true;
    std::int32_t color = 0;
    enum class Align { Left, Right, Centre } align = Align::Left;
};

class DialogWindow {
public:
    enum class ButtonRole { Ok, Cancel, Plain };
    enum class Border { Fixed, None };

    DialogWindow(const std::string& caption, int clientWidth, int clientHeight, Border border = Border::Fixed);
    ~DialogWindow();
    DialogWindow(const DialogWindow&) = delete;
    DialogWindow& operator=(const DialogWindow&) = delete;

    // Controls, created in tab order. The window owns them.
    Label& AddLabel(const std::string& caption, const Twips::Rect& place, const LabelStyle& style = {});
    // A picture at its own size, its top left corner at the point.
    void AddPicture(const Picture& picture, int left, int top);
    TextBox& AddTextBox(const Twips::Rect& place, const TextBoxStyle& style);
    CommandButton& AddButton(const std::string& caption, const Twips::Rect& place, ButtonRole role);
    ListView& AddListView(const Twips::Rect& place);
    // A control of any other kind, made with the window as its parent and the arguments.
    template <class Control, class... Args>
    Control& Add(const Twips::Rect& place, Args&&... args)
    {
        auto control = std::make_unique<Control>(Widget(), std::forward<Args>(args)...);
        Control& added = *control;
        Keep(std::move(control));
        added.SetBounds(place);
        return added;
    }

    // The OK button was pressed (after the check of the control with the focus passed).
    void SetOkHandler(std::function<void()> handler);
    // Cancel, Esc or the close box.
    void SetCancelHandler(std::function<void()> handler);
    // The control that takes the focus each time the window shows.
    void SetFirstControl(DialogControl& control);
    // A check for the focus leaving the control; true lets it go. Pressing OK runs the
    // check of the control with the focus first.
    void SetLeaveCheck(DialogControl& control, std::function<bool()> check);

    // Shows the window modally over the owner, taking the owner's icon, and returns when it
    // is hidden.
    void ShowModal(WindowHandle owner);
    // Shows the window without blocking, over the owner when there is one.
    void ShowModeless(WindowHandle owner);
    void Hide();
    void SetClientSize(int width, int height);
    int ClientWidth() const;
    int ClientHeight() const;
    bool IsVisible() const;
    std::string Caption() const;

    // The window, as the parent of controls made by other parts of this layer.
    QWidget* Widget() const;

private:
    class Window;

    void Keep(std::unique_ptr<DialogControl> control);

    std::unique_ptr<Window> window_;
};
