#pragma once
// A picture being drawn: filled shapes and lines in exact colours, no smoothing, so that
// a mask colour stays exact and a GIF keeps few colours. Colours are in the program's
// order, red in the low byte. Saved as BMP, JPEG or GIF, as the file name's extension says.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

class Canvas {
public:
    struct Point {
        int x;
        int y;
    };

    Canvas(int width, int height, std::int32_t background);
    ~Canvas();
    Canvas(Canvas&&) noexcept;
    Canvas& operator=(Canvas&&) noexcept;

    int Width() const;
    int Height() const;

    std::int32_t Pixel(int x, int y) const;
    // Points outside the canvas are ignored.
    void SetPixel(int x, int y, std::int32_t color);
    // Shapes are filled and, when an outline colour is given, edged one pixel wide.
    void FillRect(int x, int y, int width, int height, std::int32_t color,
                  std::optional<std::int32_t> outline = std::nullopt);
    void FillEllipse(int x, int y, int width, int height, std::int32_t color,
                     std::optional<std::int32_t> outline = std::nullopt);
    void FillPolygon(std::span<const Point> points, std::int32_t color,
                     std::optional<std::int32_t> outline = std::nullopt);
    void DrawLine(Point from, Point to, int thickness, std::int32_t color);
    // Draws another canvas with its top-left corner at (x, y).
    void DrawCanvas(int x, int y, const Canvas& other);

    // Writes the picture whole to the file (replacing it only once it is complete): BMP
    // for ".bmp", JPEG for ".jpg" and ".jpeg", GIF for ".gif", in any letter case. Another
    // extension, a GIF of more than 256 colours or a failed write raises.
    void Save(const std::string& path) const;

private:
    // The picture itself; Qt stays out of the users' builds.
    struct Surface;
    std::unique_ptr<Surface> surface_;
};
