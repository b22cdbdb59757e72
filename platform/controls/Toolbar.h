#pragma once
// A flat toolbar of picture buttons in rows as wide as the toolbar (one button wide, they
// form a column). Each button has a key, a picture from the toolbar's image list and a
// tooltip; the buttons form one group, so pressing one releases the others. A button is
// shown pressed only when the program says so; while the mouse is held on a button it
// shows sunken. The mouse events report points of the toolbar.
#include "platform/controls/PlacedControl.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <string>

class Frame;
class ImageList;

class Toolbar final : public PlacedControl {
public:
    explicit Toolbar(Frame& parent);
    // The buttons stay with the parent frame; they call no handler of this object any more.
    ~Toolbar() override;

    // The buttons' pictures; their size sets the buttons' size.
    void SetImageList(std::shared_ptr<const ImageList> images);
    int ButtonWidth() const;
    int ButtonHeight() const;

    // Buttons are numbered from 1.
    int ButtonCount() const;
    void AddButton(const std::string& key, const std::string& imageKey, const std::string& toolTip);
    // Index from 1 to ButtonCount + 1 (the end).
    void InsertButton(int index, const std::string& key, const std::string& imageKey, const std::string& toolTip);
    void RemoveButton(int index);
    void Clear();
    std::string Key(int index) const;
    std::string ImageKey(int index) const;
    std::string ToolTip(int index) const;
    // The first button with the key, 0 when none.
    int IndexOf(const std::string& key) const;
    // A button's rectangle, in the toolbar's pixels.
    PixelRect ButtonRect(int index) const;
    bool Pressed(int index) const;
    void SetPressed(int index, bool pressed);

    // Button is 1 left, 2 right, 4 middle; shift the sum of 1 Shift, 2 Ctrl, 4 Alt.
    void SetMouseDownHandler(std::function<void(int button, int shift, int x, int y)> handler);
    void SetMouseUpHandler(std::function<void(int button, int shift, int x, int y)> handler);
    // The mouse went down and up again on the same button.
    void SetButtonClickHandler(std::function<void(int index)> handler);

private:
    class Bar;

    explicit Toolbar(Bar* bar);

    QPointer<Bar> bar_;
};
