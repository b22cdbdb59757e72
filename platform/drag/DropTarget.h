#pragma once
// A widget that takes drops: the drag loop finds it under the pointer (the widget itself
// or its nearest parent that is one) and tells it, in its own pixels, what the drag does
// over it. Effect starts as the source allows; setting it to DropEffect::None refuses the
// drop there. Button is 1 left, 2 right, 4 middle; shift is 1 Shift, 2 Ctrl, 4 Alt, added.
#include <string>

class DropTarget {
public:
    // The states of DragOver.
    static constexpr int kEnter = 0;
    static constexpr int kLeave = 1;
    static constexpr int kOver = 2;

    virtual ~DropTarget() = default;
    virtual void DragOver(const std::string& dragData, int& effect, int button, int shift, float x, float y,
                          int state) = 0;
    // The button was released over the target while it accepted the drag; the effect it
    // leaves is the drag's result.
    virtual void Drop(const std::string& dragData, int& effect, int button, int shift, float x, float y) = 0;
};
