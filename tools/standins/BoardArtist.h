#pragma once
// Draws the stand-in boards and New Game pictures: a map of sea and land divided into
// territories, a chess board, or a battlefield of fields, hills, woods, a river and a
// road. Each is made from the module's title, so every build draws the same.
#include "platform/pictures/Canvas.h"

#include <string>

class BoardArtist {
public:
    // board: "map", "chess" or "field".
    BoardArtist(std::string board, std::string title);

    Canvas Board() const;
    // A small view of the board with the module's title below it.
    Canvas ModulePicture() const;

private:
    // scale: picture pixels per board pixel (1 for the board itself).
    Canvas Map(int width, int height, double scale) const;
    Canvas ChessBoard(int square, int border) const;
    Canvas Field(int width, int height, double scale) const;
    Canvas View(int width, int height, double scale) const;

    std::string board_;
    std::string title_;
};
