#pragma once
// A rectangle in pixels: its top left corner and its size.
struct PixelRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    // True when the point lies inside, not on an edge.
    bool StrictlyContains(int x, int y) const { return left < x && x < left + width && top < y && y < top + height; }
    bool operator==(const PixelRect&) const = default;
};
