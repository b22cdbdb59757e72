/*
 * Each arrow gets a line set number n, whose lines in the view's layer are 3n, 3n + 1 and 3n + 2,
 * and its ends, colour and id are kept in record n. A move only updates the record and enables the
 * refresh timer, whose firing draws the one arrow whose move is pending. A move of another arrow,
 * a removal, a clear or a full redraw draws the pending move first. While drawing is suspended the
 * records still change, and turning drawing back on redraws every arrow in use.
 */
#include "board/UArrowCanvas.h"

#include "board/CArrowHead.h"
#include "platform/mapview/LineLayer.h"
#include "platform/mapview/MapView.h"
#include "platform/pictures/PictureBox.h"
#include "platform/runtime/Timer.h"

#include <algorithm>

UArrowCanvas::UArrowCanvas(MapView& view, std::shared_ptr<Timer> refreshTimer)
    : view_(view), timer_(std::move(refreshTimer))
{
    view_.Lines().SetWidth(kLineWidth);
    // The timer runs only while a move waits: MoveArrow enables it, and each firing or ended move
    // disables it again.
    timer_->SetEnabled(false);
    timer_->SetInterval(kRefreshMilliseconds);
    timer_->SetHandler([this] { HandleRefreshTimer(); });
}

UArrowCanvas::~UArrowCanvas()
{
    timer_->SetEnabled(false);
    // The handler captures this, so it is cleared in case the shared timer outlives the canvas.
    timer_->SetHandler(nullptr);
}

void UArrowCanvas::AddArrow(const std::string& id, std::int32_t tailX, std::int32_t tailY, std::int32_t headX,
                            std::int32_t headY, std::int32_t color)
{
    const int number = AllocLineSet();
    ++count_;
    // A new number is one past the highest set, so growing to it keeps record n at index n - 1; a
    // reused number already has its record.
    if (static_cast<std::size_t>(number) > records_.size()) {
        records_.resize(static_cast<std::size_t>(number));
    }
    ArrowRecord& record = Record(number);
    record = {number, headX, headY, tailX, tailY, color, id};
    // An id added twice gets a second entry, not a replacement; lookups then answer the lower
    // record.
    slotsById_.emplace(id, number);
    if (!suspended_) {
        DrawArrow(record);
    }
}

void UArrowCanvas::MoveArrow(const std::string& id, std::int32_t tailX, std::int32_t tailY, std::int32_t headX,
                             std::int32_t headY)
{
    const int index = FindArrowSlot(id);
    if (index == 0) {
        return;
    }
    ArrowRecord& record = Record(index);
    record.tailX = tailX;
    record.tailY = tailY;
    record.headX = headX;
    record.headY = headY;
    // Only one move waits at a time: another arrow's pending move is drawn now, before this one
    // takes its place.
    if (!pendingId_.empty() && pendingId_ != id) {
        EndPendingMove();
    }
    pendingId_ = id;
    pendingIndex_ = index;
    // A running timer is not started over: moves that come faster than it fires are still
    // drawn every period.
    if (!timer_->Enabled()) {
        timer_->SetEnabled(true);
    }
}

void UArrowCanvas::HandleRefreshTimer()
{
    timer_->SetEnabled(false);
    // pendingIndex_ is -1 when no move waits, so such a firing draws nothing.
    if (!suspended_ && pendingIndex_ > 0) {
        DrawArrow(Record(pendingIndex_));
    }
    pendingId_.clear();
    pendingIndex_ = -1;
}

void UArrowCanvas::EndPendingMove()
{
    if (pendingId_.empty()) {
        return;
    }
    DrawArrow(Record(pendingIndex_));
    pendingId_.clear();
    pendingIndex_ = -1;
    timer_->SetEnabled(false);
}

void UArrowCanvas::RemoveArrow(const std::string& id)
{
    const int index = FindArrowSlot(id);
    if (index == 0) {
        return;
    }
    EndPendingMove();
    // A lineIndex of 0 marks the record free, so clearing, redrawing and plotting pass over it,
    // while the record stays for its number's reuse.
    Record(index).lineIndex = 0;
    const auto [first, last] = slotsById_.equal_range(id);
    // Only this record's entry is erased; another arrow added under the same id keeps its own.
    slotsById_.erase(std::find_if(first, last, [index](const auto& slot) { return slot.second == index; }));
    FreeLineSet(index);
    --count_;
}

void UArrowCanvas::Clear()
{
    EndPendingMove();
    for (int index = 1; index <= static_cast<int>(records_.size()); ++index) {
        if (Record(index).lineIndex != 0) {
            // Freed from low to high: with sets 1, 2 and 3 in use, 1 and 2 go to the free list,
            // and freeing 3 walks the highest number down through them to 0, leaving the list
            // empty.
            FreeLineSet(index);
            Record(index).lineIndex = 0;
        }
    }
    slotsById_.clear();
    count_ = 0;
}

void UArrowCanvas::SetRedraw(bool redraw)
{
    // Setting the current state again does nothing, so two calls with True redraw only once.
    if (redraw == Redraw()) {
        return;
    }
    suspended_ = !redraw;
    if (redraw) {
        RedrawAllArrows();
    }
}

void UArrowCanvas::RedrawAllArrows()
{
    EndPendingMove();
    for (const ArrowRecord& record : records_) {
        if (record.lineIndex != 0) {
            DrawArrow(record);
        }
    }
}

void UArrowCanvas::DrawArrow(const ArrowRecord& record)
{
    const int number = record.lineIndex;
    const auto [first, second] =
        CArrowHead::Strokes({record.tailX, record.tailY}, {record.headX, record.headY}, view_.Height());
    LineLayer& lines = view_.Lines();
    const auto draw = [&](int line, std::int32_t x, std::int32_t y) {
        // Every line starts at the head: the shaft runs to the tail, and each stroke runs to its
        // own end point.
        const LineSpec spec{record.headX, record.headY, x, y, record.color, true};
        // Unchanged lines are not touched, so they cost no repaint.
        if (lines.Line(line) != spec) {
            lines.Set(line, spec);
        }
    };
    draw(BodyLine(number), record.tailX, record.tailY);
    draw(FirstStrokeLine(number), first.x, first.y);
    draw(SecondStrokeLine(number), second.x, second.y);
}

int UArrowCanvas::AllocLineSet()
{
    int number = 0;
    if (freeSets_.empty()) {
        number = ++highestSet_;
    } else {
        // The smallest free number is reused first.
        number = *freeSets_.begin();
        freeSets_.erase(freeSets_.begin());
    }
    LineLayer& lines = view_.Lines();
    lines.Add(BodyLine(number));
    lines.Add(FirstStrokeLine(number));
    lines.Add(SecondStrokeLine(number));
    return number;
}

void UArrowCanvas::FreeLineSet(int number)
{
    LineLayer& lines = view_.Lines();
    lines.Remove(BodyLine(number));
    lines.Remove(FirstStrokeLine(number));
    lines.Remove(SecondStrokeLine(number));
    // Freeing the highest number lowers it past the free numbers just under it. With 1 to 4
    // allocated and 2 and 3 free, freeing 4 stops at 1.
    if (number != highestSet_) {
        freeSets_.insert(number);
        return;
    }
    --highestSet_;
    while (highestSet_ > 0 && freeSets_.erase(highestSet_) != 0) {
        --highestSet_;
    }
}

int UArrowCanvas::FindArrowSlot(const std::string& id) const
{
    // The first record in use, as a pass over the records would find it.
    const auto [first, last] = slotsById_.equal_range(id);
    // An empty range gives 0, which is no record's number, since records count from 1.
    const auto lowest = std::min_element(first, last, [](const auto& a, const auto& b) { return a.second < b.second; });
    return lowest == last ? 0 : lowest->second;
}

void UArrowCanvas::PlotLinesToPbox(PictureBox& box) const
{
    const int scaleMode = box.ScaleMode();
    const int drawWidth = box.DrawWidth();
    box.SetScaleMode(PictureBox::kScalePixels);
    box.SetDrawWidth(kPlotLineWidth);
    const LineLayer& lines = view_.Lines();
    for (const ArrowRecord& record : records_) {
        if (record.lineIndex == 0) {
            continue;
        }
        for (const int number :
             {BodyLine(record.lineIndex), FirstStrokeLine(record.lineIndex), SecondStrokeLine(record.lineIndex)}) {
            const LineSpec& line = lines.Line(number);
            // Lines the layer holds hidden are left out of the picture.
            if (line.visible) {
                box.Line(line.x1, line.y1, line.x2, line.y2, line.color);
            }
        }
    }
    box.SetScaleMode(scaleMode);
    box.SetDrawWidth(drawWidth);
}
