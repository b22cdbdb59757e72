/*
 * Scrolls the area by comparing each pointer position with the anchor taken at Start. Steps are
 * limited by the time of the last step, and the pointer is put back on the anchor after every
 * move.
 */
#include "board/CMapScrollDrag.h"

#include "platform/mapview/Scroller.h"

#include <cmath>

CMapScrollDrag::CMapScrollDrag(std::shared_ptr<PointerPosition> pointer, std::shared_ptr<const MonotonicClock> clock)
    : pointer_(std::move(pointer)), timestamp_(std::move(clock))
{
}

void CMapScrollDrag::Start()
{
    active_ = true;
    anchor_ = pointer_->Get();
    lastStep_ = timestamp_.GetTimestamp();
}

void CMapScrollDrag::Move(Scroller& area)
{
    const ScreenPoint now = pointer_->Get();
    const double time = timestamp_.GetTimestamp();
    // Compared in whole milliseconds: 0.02 s as a difference of two doubles may be a hair
    // above or below.
    if (std::llround((time - lastStep_) * 1000.0) > kStepMilliseconds) {
        if (now.x < anchor_.x) {
            area.Scroll(ScrollBarAxis::Horizontal, ScrollStep::LineBack);
        } else if (now.x > anchor_.x) {
            area.Scroll(ScrollBarAxis::Horizontal, ScrollStep::LineForward);
        }
        if (now.y < anchor_.y) {
            area.Scroll(ScrollBarAxis::Vertical, ScrollStep::LineBack);
        } else if (now.y > anchor_.y) {
            area.Scroll(ScrollBarAxis::Vertical, ScrollStep::LineForward);
        }
        lastStep_ = time;
    }
    // Done on every move, stepped or not, so each movement is measured from the anchor. Move does
    // not check Active; the caller must.
    pointer_->Set(anchor_);
}
