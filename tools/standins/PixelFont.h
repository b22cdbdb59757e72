#pragma once
// A small 5 x 7 pixel font of capitals, digits and a few signs, so that the stand-in
// pictures carry crisp labels in exact colours whatever fonts the machine has. Letters
// are drawn in capitals; a character the font lacks is drawn as a blank.
#include "platform/pictures/Canvas.h"

#include <cstdint>
#include <string_view>

class PixelFont {
public:
    static constexpr int kGlyphWidth = 5;
    static constexpr int kGlyphHeight = 7;

    // Width in pixels of the text at the scale, one blank column between characters.
    static int TextWidth(std::string_view text, int scale = 1);
    // Draws the text with its top-left corner at (x, y).
    static void Draw(Canvas& canvas, std::string_view text, int x, int y, std::int32_t color, int scale = 1);
    // Draws the text centred on the point.
    static void DrawCentred(Canvas& canvas, std::string_view text, int centreX, int centreY, std::int32_t color,
                            int scale = 1);
};
