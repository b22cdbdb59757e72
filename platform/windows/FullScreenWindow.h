#pragma once
// A window without title bar or border that covers its owner's screen and holds one picture
// box, placed by the program, which has the keyboard focus and shows a picture stretched
// over its whole area. It is shown modally; the program hears each time it becomes the
// active window and each request to close it (Esc included), and hides it to end the
// modal display.
#include "platform/windows/WindowHandle.h"

#include <functional>
#include <memory>

class QImage;
class QWidget;

class FullScreenWindow {
public:
    explicit FullScreenWindow(WindowHandle owner);
    ~FullScreenWindow();
    FullScreenWindow(const FullScreenWindow&) = delete;
    FullScreenWindow& operator=(const FullScreenWindow&) = delete;

    // The inner size in pixels: that of the whole screen.
    int ClientWidth() const;
    int ClientHeight() const;

    // The picture box's place in the window, pixels.
    void PlacePictureBox(int left, int top, int width, int height);
    // Draws the picture into the box, stretched from its full size to the box's; the box
    // keeps what was drawn. An empty picture empties the box.
    void PaintPicture(const QImage& picture);
    // What the box shows, at the box's size.
    const QImage& BoxImage() const;

    void SetActivateHandler(std::function<void()> handler);
    // Esc, or any other request to close the window; the window stays until hidden.
    void SetCloseRequestHandler(std::function<void()> handler);

    // Shows the window modally over its owner and returns when it is hidden.
    void ShowModal();
    void Hide();
    bool IsVisible() const;

    QWidget* Widget() const;

private:
    class Box;
    class Window;

    std::unique_ptr<Window> window_;
};
