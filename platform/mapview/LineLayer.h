#pragma once
// Straight lines drawn over everything else of a map view, each under a number its owner
// chooses, in the order of their numbers. A line can be hidden without being removed.
// Every change asks the view to repaint what the line covered and covers now.
#include <cstdint>
#include <functional>
#include <map>

struct LineSpec {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    // Red in the low byte.
    std::int32_t color = 0;
    bool visible = false;

    bool operator==(const LineSpec&) const = default;
};

class LineLayer {
public:
    // The area to repaint, in pixels, edges included.
    using Invalidate = std::function<void(int left, int top, int right, int bottom)>;

    explicit LineLayer(Invalidate invalidate) : invalidate_(std::move(invalidate)) {}

    // The pen width in pixels; the strokes reach width / 2 beside the line.
    int Width() const { return width_; }
    void SetWidth(int width);

    // Adds a hidden line at (0, 0) under the number, or leaves one that is there.
    void Add(int number);
    void Remove(int number);
    bool Contains(int number) const { return lines_.count(number) != 0; }
    // The line under the number; raises error 340 when there is none.
    const LineSpec& Line(int number) const;
    void Set(int number, const LineSpec& line);
    void Clear();
    int Count() const { return static_cast<int>(lines_.size()); }

    // Calls the visitor with every visible line that may reach into the area, by number.
    template <class Visitor>
    void ForEachVisible(int left, int top, int right, int bottom, const Visitor& visit) const
    {
        for (const auto& [number, line] : lines_) {
            if (line.visible && Reaches(line, left, top, right, bottom)) {
                visit(line);
            }
        }
    }

private:
    bool Reaches(const LineSpec& line, int left, int top, int right, int bottom) const;
    void Repaint(const LineSpec& line) const;

    Invalidate invalidate_;
    std::map<int, LineSpec> lines_;
    int width_ = 1;
};
