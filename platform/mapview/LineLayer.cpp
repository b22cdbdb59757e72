/*
 * Keeps the lines in a map by number and reports each change through the invalidate callback.
 * Every change repaints the line as it was and as it is now, and Reaches and Repaint share one
 * margin around the line's bounding box.
 */
#include "platform/mapview/LineLayer.h"

#include "platform/runtime/RuntimeError.h"

#include <algorithm>
#include <string>

namespace {

// A round cap and the rasterizer's rounding may touch a pixel beyond the pen's half width.
int Margin(int width)
{
    // With a pen 5 wide: 5 / 2 + 2 = 4 pixels beyond the line's ends.
    return width / 2 + 2;
}

// The line under the number, from a const or a changeable map.
template <class Lines>
auto& At(Lines& lines, int number)
{
    // The reference keeps the constness of the map; a missing number raises
    // ControlArrayElementMissing with the number as its text.
    const auto found = lines.find(number);
    if (found == lines.end()) {
        throw RuntimeError(Errors::ControlArrayElementMissing, "LineLayer.Line", std::to_string(number));
    }
    return found->second;
}

} // namespace

void LineLayer::SetWidth(int width)
{
    // Widths below 1 become 1; every visible line is then repainted with the margin of the new
    // width.
    width_ = std::max(width, 1);
    for (const auto& [number, line] : lines_) {
        Repaint(line);
    }
}

void LineLayer::Add(int number)
{
    // An existing line is left as it is.
    lines_.try_emplace(number);
}

void LineLayer::Remove(int number)
{
    const auto found = lines_.find(number);
    if (found != lines_.end()) {
        // Repainted while the line is still there to give its area.
        Repaint(found->second);
        lines_.erase(found);
    }
}

const LineSpec& LineLayer::Line(int number) const
{
    return At(lines_, number);
}

void LineLayer::Set(int number, const LineSpec& line)
{
    LineSpec& stored = At(lines_, number);
    // The old area first, then the new one, so both are redrawn.
    Repaint(stored);
    stored = line;
    Repaint(stored);
}

void LineLayer::Clear()
{
    for (const auto& [number, line] : lines_) {
        Repaint(line);
    }
    lines_.clear();
}

bool LineLayer::Reaches(const LineSpec& line, int left, int top, int right, int bottom) const
{
    const int margin = Margin(width_);
    // Compares bounding boxes, edges included, so a diagonal line may be reported for an area it
    // passes by.
    return std::min(line.x1, line.x2) - margin <= right && std::max(line.x1, line.x2) + margin >= left &&
           std::min(line.y1, line.y2) - margin <= bottom && std::max(line.y1, line.y2) + margin >= top;
}

void LineLayer::Repaint(const LineSpec& line) const
{
    // A hidden line, or a layer without a callback, asks for no repaint.
    if (line.visible && invalidate_) {
        const int margin = Margin(width_);
        invalidate_(std::min(line.x1, line.x2) - margin, std::min(line.y1, line.y2) - margin,
                    std::max(line.x1, line.x2) + margin, std::max(line.y1, line.y2) + margin);
    }
}
