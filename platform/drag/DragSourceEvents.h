#pragma once
// The events of a drag source, as the drag loop raises them while it runs a drag: the start,
// a feedback after every move with the effect that the target under the pointer chose,
// and the completion with the effect of the drop (DropEffect::None when nothing took it).
#include <string>

namespace DropEffect {
inline constexpr int None = 0;
inline constexpr int Copy = 1;
} // namespace DropEffect

class DragSourceEvents {
public:
    virtual ~DragSourceEvents() = default;
    // The drag begins: the source puts its data in and says which effects it allows.
    virtual void DragStarting(std::string& data, int& allowedEffects) = 0;
    virtual void DragFeedback(int effect) = 0;
    virtual void DragCompleted(int effect) = 0;
};
