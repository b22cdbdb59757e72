#pragma once
// Runs every drag of the program, the palette's and the board's, from the one hidden drag
// source picture: the drag itself carries nothing, and a drop target learns what is
// dragged only from Source (and, for a palette drag, from the palette). While a drag runs
// the manager shows the drop or the no-drop pointer, and it tells the drag's observer when
// the drag ended without a drop.
#include "platform/drag/DragSourceEvents.h"

#include <memory>
#include <string>

class Control;
class IDragDropObserver;
class PictureBox;
class ScreenPointer;

class CDragDropMgr final : private DragSourceEvents {
public:
    // The pointer states of UpdateCursor.
    static constexpr int kCursorDefault = 0;
    static constexpr int kCursorNoDrop = 1;
    static constexpr int kCursorDrop = 2;
    // The program's pointer picture shown over a target that accepts the drag.
    static constexpr int kDropPointerPicture = 104;

    // Sets the application-wide pointer while drags run; without one, drags show none.
    explicit CDragDropMgr(std::shared_ptr<ScreenPointer> pointer);
    CDragDropMgr(const CDragDropMgr&) = delete;
    CDragDropMgr& operator=(const CDragDropMgr&) = delete;

    // Runs a whole drag carrying source, and returns when it is over: the targets' drag-over
    // and drop handling and the completion run inside. The source and the observer (which
    // may be empty) are the caller's and need to live only for the call. A drag asked for
    // while one runs is refused with error 5 before anything changes; any other failure
    // leaves the manager idle again and reaches the caller.
    void StartDrag(Control* source, IDragDropObserver* observer);
    // True from the start of StartDrag until the drag's completion has been handled.
    bool DragInProgress() const { return dragInProgress_; }
    // What the running drag carries; empty outside a drag.
    Control* Source() const { return source_; }

private:
    void DragStarting(std::string& data, int& allowedEffects) override;
    void DragFeedback(int effect) override;
    void DragCompleted(int effect) override;
    void UpdateCursor(int state);
    // Back to idle: default pointer, nothing carried.
    void EndDrag();

    std::shared_ptr<ScreenPointer> pointer_;
    std::shared_ptr<PictureBox> mwDragDrop_;
    Control* source_ = nullptr;
    IDragDropObserver* observer_ = nullptr;
    bool dragInProgress_ = false;
    int cursorState_ = kCursorDefault;
};
