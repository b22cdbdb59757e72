#pragma once
// Told by the drag-and-drop manager when a drag that named it ended without a drop
// anywhere: released outside every target, over one that refused it, or cancelled.
class IDragDropObserver {
public:
    virtual ~IDragDropObserver() = default;
    virtual void NotifyNullDrop() = 0;
};
