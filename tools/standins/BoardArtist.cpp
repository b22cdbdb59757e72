/*
 * Paints a module's picture boards, chosen by name: a sea map with coastlines and territories, a
 * chess board, or a field of hills, woods, a river, a road and a village. Map and field draw on
 * terrain noise seeded from the title. Board paints the full-size board and adds a title cartouche
 * on map and field; ModulePicture paints a small View of the same board above the wrapped title.
 */
#include "BoardArtist.h"

#include "PixelFont.h"
#include "StandInColours.h"
#include "Terrain.h"

#include "platform/runtime/RuntimeError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <vector>

using StandInColours::Rgb;

namespace {

constexpr int kMapWidth = 1600;
constexpr int kMapHeight = 1000;
constexpr int kFieldWidth = 1200;
constexpr int kFieldHeight = 800;
// Eight squares of 56 and two borders of 24 give a 496-pixel chess board.
constexpr int kChessSquare = 56;
constexpr int kChessBorder = 24;
// The board view inside the picture gets whatever height the title band leaves.
constexpr int kPictureWidth = 128;
constexpr int kPictureHeight = 96;

constexpr std::int32_t kDeepSea = Rgb(44, 84, 140);
constexpr std::int32_t kShallowSea = Rgb(76, 124, 176);
constexpr std::int32_t kSeaGrid = Rgb(64, 106, 160);
constexpr std::int32_t kBorder = Rgb(120, 92, 64);
constexpr std::array<std::int32_t, 6> kLands{Rgb(200, 190, 142), Rgb(178, 192, 130), Rgb(208, 178, 132),
                                             Rgb(168, 178, 148), Rgb(192, 164, 150), Rgb(204, 202, 162)};

int Round(double value)
{
    return static_cast<int>(std::lround(value));
}

// The title in lines that fit the width at the font's scale 1.
std::vector<std::string> Wrap(const std::string& title, int width)
{
    std::vector<std::string> lines;
    std::istringstream words(title);
    for (std::string word; words >> word;) {
        // A word joins the last line only while the joined line fits the width; otherwise it opens
        // a new line, so a word wider than the width still gets a line of its own.
        if (!lines.empty() && PixelFont::TextWidth(lines.back() + " " + word) <= width) {
            lines.back() += " " + word;
        } else {
            lines.push_back(word);
        }
    }
    return lines;
}

} // namespace

BoardArtist::BoardArtist(std::string board, std::string title) : board_(std::move(board)), title_(std::move(title))
{
    // Any other name raises here, so later methods only need to tell the three names apart.
    if (board_ != "map" && board_ != "chess" && board_ != "field") {
        throw RuntimeError(Errors::InvalidProcedureCall, "BoardArtist", "no such board: " + board_);
    }
}

Canvas BoardArtist::Board() const
{
    if (board_ == "chess") {
        return ChessBoard(kChessSquare, kChessBorder);
    }
    Canvas board = board_ == "map" ? Map(kMapWidth, kMapHeight, 1) : Field(kFieldWidth, kFieldHeight, 1);
    // The module's name in a cartouche in the top-left corner.
    const int width = PixelFont::TextWidth(title_, 3) + 24;
    // The box starts at 16, 16 and is as wide as the title at scale 3 plus 24 and 41 pixels high;
    // the text starts 12 across and 10 down inside it.
    board.FillRect(16, 16, width, 7 * 3 + 20, StandInColours::kPaper, StandInColours::kInk);
    PixelFont::Draw(board, title_, 28, 26, StandInColours::kInk, 3);
    return board;
}

Canvas BoardArtist::ModulePicture() const
{
    const std::vector<std::string> lines = Wrap(title_, kPictureWidth - 6);
    // Each line takes 9 pixels and the band 5 more, so two lines make 23 and leave the view 73 of
    // the 96 rows.
    const int band = static_cast<int>(lines.size()) * 9 + 5;
    Canvas picture(kPictureWidth, kPictureHeight, StandInColours::kInk);
    // At scale 0.09 each picture pixel samples about 11 board units, so the 128 columns cover
    // about 1422 of the full map's 1600.
    picture.DrawCanvas(0, 0, View(kPictureWidth, kPictureHeight - band, 0.09));
    for (std::size_t i = 0; i < lines.size(); ++i) {
        PixelFont::DrawCentred(picture, lines[i], kPictureWidth / 2,
                               kPictureHeight - band + 3 + static_cast<int>(i) * 9 + 3, StandInColours::kPaper);
    }
    return picture;
}

Canvas BoardArtist::View(int width, int height, double scale) const
{
    if (board_ != "chess") {
        return board_ == "map" ? Map(width, height, scale) : Field(width, height, scale);
    }
    Canvas view(width, height, Rgb(92, 64, 44));
    // In the 73-row preview this makes a 72-pixel board of 9-pixel squares, placed at 28, 0 over
    // the frame colour.
    const Canvas board = ChessBoard(height / 8, 0);
    view.DrawCanvas((width - board.Width()) / 2, (height - board.Height()) / 2, board);
    return view;
}

Canvas BoardArtist::Map(int width, int height, double scale) const
{
    const Terrain terrain(Terrain::SeedOf(title_.c_str()));
    std::vector<double> heights(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::vector<std::uint32_t> territories(heights.size());
    const auto at = [width](int x, int y) {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Height and territory are sampled at x / scale, so a smaller scale shows a wider area
            // with the same shapes.
            heights[at(x, y)] = terrain.Height(x / scale, y / scale, 280);
            territories[at(x, y)] = terrain.Territory(Round(x / scale), Round(y / scale), 130);
        }
    }
    // Heights above 0.5 are land; sea above 0.44 is drawn shallow, which gives a light strip along
    // each coast.
    constexpr double kCoastLevel = 0.5;
    const auto land = [&](int x, int y) { return heights[at(x, y)] > kCoastLevel; };
    Canvas map(width, height, kDeepSea);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool right = x + 1 < width;
            const bool below = y + 1 < height;
            if (!land(x, y)) {
                const bool grid = Round(x / scale) % 100 == 0 || Round(y / scale) % 100 == 0;
                map.SetPixel(x, y, heights[at(x, y)] > 0.44 ? kShallowSea : grid && scale >= 1 ? kSeaGrid : kDeepSea);
            } else if ((right && !land(x + 1, y)) || (below && !land(x, y + 1)) || (x > 0 && !land(x - 1, y)) ||
                       (y > 0 && !land(x, y - 1))) {
                map.SetPixel(x, y, StandInColours::kInk);
            } else if ((right && territories[at(x + 1, y)] != territories[at(x, y)]) ||
                       (below && territories[at(x, y + 1)] != territories[at(x, y)])) {
                // Only the right and lower neighbours are compared, so a territory border is one
                // pixel wide, on the left or upper side of the change.
                map.SetPixel(x, y, kBorder);
            } else {
                map.SetPixel(x, y, kLands[territories[at(x, y)] % kLands.size()]);
            }
        }
    }
    return map;
}

Canvas BoardArtist::ChessBoard(int square, int border) const
{
    const int size = 8 * square + 2 * border;
    const std::int32_t light = Rgb(238, 218, 178);
    const std::int32_t dark = Rgb(166, 118, 78);
    Canvas board(size, size, Rgb(92, 64, 44));
    for (int rank = 0; rank < 8; ++rank) {
        for (int file = 0; file < 8; ++file) {
            board.FillRect(border + file * square, border + rank * square, square, square,
                           (rank + file) % 2 == 0 ? light : dark);
        }
    }
    // Coordinates need a border taller than a glyph by at least 4 pixels; the preview's zero
    // border has no room for them.
    if (border >= PixelFont::kGlyphHeight + 4) {
        for (int i = 0; i < 8; ++i) {
            // Files A to H run left to right and ranks 8 to 1 top to bottom, and each is drawn on
            // both opposite borders.
            const std::string file(1, static_cast<char>('A' + i));
            const std::string rank(1, static_cast<char>('8' - i));
            const int middle = border + i * square + square / 2;
            PixelFont::DrawCentred(board, file, middle, border / 2, light);
            PixelFont::DrawCentred(board, file, middle, size - border / 2, light);
            PixelFont::DrawCentred(board, rank, border / 2, middle, light);
            PixelFont::DrawCentred(board, rank, size - border / 2, middle, light);
        }
    }
    return board;
}

Canvas BoardArtist::Field(int width, int height, double scale) const
{
    const Terrain terrain(Terrain::SeedOf(title_.c_str()));
    const std::array<std::int32_t, 3> grass{Rgb(112, 150, 72), Rgb(124, 162, 80), Rgb(138, 172, 92)};
    const std::array<std::int32_t, 3> hill{Rgb(170, 162, 104), Rgb(186, 172, 112), Rgb(200, 184, 124)};
    Canvas field(width, height, grass[0]);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double level = terrain.Height(x / scale, y / scale, 320);
            // For example, level 0.46 gives (0.46 - 0.35) * 10 = 1.1, which is shade 1; levels
            // under about 0.45 give shade 0 and levels from 0.55 up give shade 2.
            const auto band = static_cast<std::size_t>(std::clamp(static_cast<int>((level - 0.35) * 10), 0, 2));
            const bool high = level > 0.6;
            // Contour lines every few steps of height on the hills.
            const bool contour = high && static_cast<int>(level * 60) !=
                                             static_cast<int>(terrain.Height((x + 1) / scale, y / scale, 320) * 60);
            // The contour test compares only with the pixel to the right, so lines mark height
            // changes across x, at 60 steps per unit of height.
            field.SetPixel(x, y,
                           contour ? Rgb(128, 108, 70)
                           : high  ? hill[std::min<std::size_t>(band, 2)]
                                   : grass[band]);
        }
    }
    // Woods: clumps of trees where a second noise layer is high.
    const int cell = std::max(3, Round(14 * scale));
    for (int y = 0; y < height; y += cell) {
        for (int x = 0; x < width; x += cell) {
            // The tree layer reads the same noise 5000 units to the right of the heights above,
            // and each clump is shifted by Random times half a cell.
            if (terrain.Height(x / scale + 5000, y / scale, 260) > 0.6) {
                const int size = std::max(2, Round(11 * scale));
                field.FillEllipse(x + Round(terrain.Random(x, y, 7) * cell / 2),
                                  y + Round(terrain.Random(x, y, 8) * cell / 2), size, size, Rgb(52, 92, 44),
                                  Rgb(36, 66, 32));
            }
        }
    }
    // A river across and a road from top to bottom, with a bridge where they meet.
    const auto riverY = [&](double x) { return height * 0.58 + std::sin(x / (170 * scale)) * 70 * scale; };
    const auto roadX = [&](double y) { return width * 0.42 + std::sin(y / (150 * scale)) * 50 * scale; };
    const int step = std::max(2, Round(8 * scale));
    // At scale 1 on the 800-row field, the river's centre waves around y 464, between 394 and 534.
    for (int x = 0; x < width; x += step) {
        field.DrawLine({x, Round(riverY(x))}, {x + step, Round(riverY(x + step))}, std::max(2, Round(12 * scale)),
                       Rgb(70, 120, 176));
    }
    for (int y = 0; y < height; y += step) {
        field.DrawLine({Round(roadX(y)), y}, {Round(roadX(y + step)), y + step}, std::max(1, Round(5 * scale)),
                       Rgb(190, 160, 110));
    }
    // The road's x at the river's mean height picks where the two meet; the bridge is then centred
    // on the road at that river y.
    const int bridgeY = Round(riverY(roadX(height * 0.58)));
    field.FillRect(Round(roadX(bridgeY)) - Round(8 * scale), bridgeY - Round(11 * scale),
                   std::max(2, Round(16 * scale)), std::max(2, Round(22 * scale)), Rgb(140, 100, 60),
                   StandInColours::kInk);
    // A village by the road.
    for (int i = 0; i < 6; ++i) {
        // At scale 1 on 800 rows, the six houses stand from y 200 to 320, alternately 14 pixels
        // right and 30 pixels left of the road centre.
        const int y = Round(height * 0.25 + i * 24 * scale);
        const int x = Round(roadX(y) + (i % 2 == 0 ? 14 : -30) * scale);
        field.FillRect(x, y, std::max(2, Round(16 * scale)), std::max(2, Round(12 * scale)), Rgb(150, 70, 56),
                       StandInColours::kInk);
    }
    return field;
}
