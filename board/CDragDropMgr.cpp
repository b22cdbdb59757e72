/*
 * Drives a drag through the hidden drag picture. StartDrag records the source and the observer,
 * then hands control to the picture's RunDrag, which calls back DragStarting, DragFeedback and
 * DragCompleted. EndDrag returns the manager to idle, whether the drag completed or failed.
 * UpdateCursor keeps the last pointer state so that repeated feedback does not set the pointer
 * again.
 */
#include "board/CDragDropMgr.h"

#include "board/IDragDropObserver.h"
#include "core/CControlHost.h"
#include "core/MMain.h"
#include "platform/input/ScreenPointer.h"
#include "platform/pictures/PictureBox.h"
#include "platform/runtime/RuntimeError.h"

CDragDropMgr::CDragDropMgr(std::shared_ptr<ScreenPointer> pointer) : pointer_(std::move(pointer))
{
}

void CDragDropMgr::StartDrag(Control* source, IDragDropObserver* observer)
{
    if (dragInProgress_) {
        throw RuntimeError(Errors::InvalidProcedureCall, "CDragDropMgr.StartDrag", "a drag is already running");
    }
    source_ = source;
    observer_ = observer;
    try {
        // Looked up once among the root's controls and kept for every later drag.
        if (!mwDragDrop_) {
            mwDragDrop_ = RootPart(&CZentavo::Controls)->GetControlAs<PictureBox>("picDragDrop");
        }
        // Set before RunDrag, so the target handlers that run inside it see the drag as running.
        dragInProgress_ = true;
        mwDragDrop_->RunDrag(*this);
    } catch (...) {
        // A drag that could not run, or whose loop failed before the completion, must not
        // leave every later drop refused or a drag pointer behind.
        EndDrag();
        throw;
    }
}

void CDragDropMgr::DragStarting(std::string& data, int& allowedEffects)
{
    data.clear();
    // The drag carries no data and offers only the copy effect; targets learn what is dragged from
    // Source.
    allowedEffects = DropEffect::Copy;
}

void CDragDropMgr::DragFeedback(int effect)
{
    UpdateCursor(effect != DropEffect::None ? kCursorDrop : kCursorNoDrop);
}

void CDragDropMgr::DragCompleted(int effect)
{
    UpdateCursor(kCursorDefault);
    // Only a drag that ended without a drop reaches the observer; a drop is left to its target.
    if (effect == DropEffect::None && observer_ != nullptr) {
        // Source and DragInProgress still tell the observer which drag this was.
        observer_->NotifyNullDrop();
    }
    EndDrag();
}

void CDragDropMgr::EndDrag()
{
    UpdateCursor(kCursorDefault);
    dragInProgress_ = false;
    source_ = nullptr;
    observer_ = nullptr;
}

void CDragDropMgr::UpdateCursor(int state)
{
    // Unchanged states are skipped, so the frequent feedback calls do not set the pointer again.
    if (state == cursorState_) {
        return;
    }
    if (pointer_) {
        switch (state) {
        case kCursorDefault:
            pointer_->SetMousePointer(ScreenPointer::kDefault);
            pointer_->SetMouseIcon(0);
            break;
        case kCursorNoDrop:
            pointer_->SetMousePointer(ScreenPointer::kNoDrop);
            pointer_->SetMouseIcon(0);
            break;
        case kCursorDrop:
            pointer_->SetMouseIcon(kDropPointerPicture);
            pointer_->SetMousePointer(ScreenPointer::kCustom);
            break;
        default: break;
        }
    }
    // Recorded even without a pointer, so the state stays consistent for later calls.
    cursorState_ = state;
}
