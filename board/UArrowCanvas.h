#pragma once
// The arrows of the shown map, drawn over the board's map view: each arrow three lines of
// the view's line layer (the shaft from head to tail and the two strokes of its head),
// kept under the arrow's id. The canvas knows nothing of the game; the board keeps it in
// step with the map. Moves are drawn by a 20 ms refresh timer, so that a handle dragged
// across the map is drawn at its latest place, at most every 20 ms, while it moves.
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

class MapView;
class PictureBox;
class Timer;

class UArrowCanvas {
public:
    static constexpr int kRefreshMilliseconds = 20;
    // The width of the arrows on the screen and in a picture box, in pixels.
    static constexpr int kLineWidth = 2;
    static constexpr int kPlotLineWidth = 3;

    // Draws into the view's lines; the view must outlive the canvas.
    explicit UArrowCanvas(MapView& view, std::shared_ptr<Timer> refreshTimer);
    ~UArrowCanvas();
    UArrowCanvas(const UArrowCanvas&) = delete;
    UArrowCanvas& operator=(const UArrowCanvas&) = delete;

    // Colours are red + 256 x green + 65536 x blue. Drawn at once unless drawing is off.
    void AddArrow(const std::string& id, std::int32_t tailX, std::int32_t tailY, std::int32_t headX, std::int32_t headY,
                  std::int32_t color);
    // Drawn by the refresh timer. An id that no arrow on the canvas has is ignored.
    void MoveArrow(const std::string& id, std::int32_t tailX, std::int32_t tailY, std::int32_t headX,
                   std::int32_t headY);
    // An id that no arrow on the canvas has is ignored.
    void RemoveArrow(const std::string& id);
    std::int32_t Count() const { return count_; }
    // False suspends drawing; True draws every arrow again.
    bool Redraw() const { return !suspended_; }
    void SetRedraw(bool redraw);
    void Clear();
    // Draws every arrow's lines, where they stand now, into the box in pixels and 3 pixels
    // wide; the box's scale and drawing width are left as they were.
    void PlotLinesToPbox(PictureBox& box) const;

    // The refresh timer's event: draws the arrow whose move is pending.
    void HandleRefreshTimer();

private:
    struct ArrowRecord {
        int lineIndex = 0; // the number of the arrow's three lines; 0 when the record is free
        std::int32_t headX = 0;
        std::int32_t headY = 0;
        std::int32_t tailX = 0;
        std::int32_t tailY = 0;
        std::int32_t color = 0;
        std::string id;
    };

    void RedrawAllArrows();
    void DrawArrow(const ArrowRecord& record);
    // Draws the pending move now and forgets it.
    void EndPendingMove();
    int AllocLineSet();
    void FreeLineSet(int number);
    // The record of the arrow with that id on the canvas, 0 when none.
    int FindArrowSlot(const std::string& id) const;
    ArrowRecord& Record(int index) { return records_[static_cast<std::size_t>(index - 1)]; }
    // The line layer's numbers of an arrow's shaft and strokes.
    static int BodyLine(int number) { return 3 * number; }
    static int FirstStrokeLine(int number) { return 3 * number + 1; }
    static int SecondStrokeLine(int number) { return 3 * number + 2; }

    MapView& view_;
    std::shared_ptr<Timer> timer_;
    // Record i (from 1) belongs to the line set i.
    std::vector<ArrowRecord> records_;
    // The records in use by arrow id; an id added twice has two.
    std::unordered_multimap<std::string, int> slotsById_;
    // Line set numbers below the highest one in use that are free again.
    std::set<int> freeSets_;
    int highestSet_ = 0;
    std::int32_t count_ = 0;
    bool suspended_ = false;
    std::string pendingId_;
    int pendingIndex_ = -1;
};
