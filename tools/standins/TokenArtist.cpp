#include "TokenArtist.h"

#include "PixelFont.h"
#include "StandInColours.h"

#include "platform/runtime/RuntimeError.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

using StandInColours::Rgb;

namespace {

enum class Symbol {
    None,
    Infantry,
    Armour,
    Artillery,
    AntiAircraft,
    Cavalry,
    Plane,
    Airship,
    Ship,
    Submarine,
    Factory
};

// Caption is the exact token caption to match, and Label is the text drawn with PixelFont. Mark
// picks the symbol above the label, and None means the label alone.
struct Kind {
    std::string_view Caption;
    std::string_view Label;
    Symbol Mark;
};

// Every caption of the built-in tables, with the short label and symbol of its counter.
constexpr std::array<Kind, 33> kKinds{{
    {"Infantry", "INF", Symbol::Infantry},
    {"Marine", "MAR", Symbol::Infantry},
    {"Entrenched Infantry", "ENT", Symbol::Infantry},
    {"Storm Troops", "STP", Symbol::Infantry},
    {"Entrenched Storm Troops", "EST", Symbol::Infantry},
    {"Cavalry", "CAV", Symbol::Cavalry},
    {"Artilery", "ART", Symbol::Artillery},
    {"Artillery", "ART", Symbol::Artillery},
    {"Railgun", "RGN", Symbol::Artillery},
    {"Armour", "ARM", Symbol::Armour},
    {"Tank", "TNK", Symbol::Armour},
    {"Heavy Tank", "HVY", Symbol::Armour},
    {"Armored Car", "ARC", Symbol::Armour},
    {"AAGun", "AA", Symbol::AntiAircraft},
    {"Anti-aircraft", "AA", Symbol::AntiAircraft},
    {"Fighter", "FTR", Symbol::Plane},
    {"Bomber", "BMR", Symbol::Plane},
    {"Aircraft", "AIR", Symbol::Plane},
    {"Zeppelin", "ZEP", Symbol::Airship},
    {"Transport", "TRN", Symbol::Ship},
    {"Submarine", "SUB", Symbol::Submarine},
    {"Destroyer", "DD", Symbol::Ship},
    {"Cruiser", "CA", Symbol::Ship},
    {"Carrier", "CV", Symbol::Ship},
    {"Battleship", "BB", Symbol::Ship},
    {"Damaged Battleship", "BB-D", Symbol::Ship},
    {"IC", "IC", Symbol::Factory},
    {"Factory", "FAC", Symbol::Factory},
    {"IPC", "IPC", Symbol::None},
    {"Cash", "$", Symbol::None},
    {"Special Orders", "ORD", Symbol::None},
    {"Nukes", "NUK", Symbol::None},
    {"Poison Gas", "GAS", Symbol::None},
}};

// A linear exact-match search in which the first matching row wins.
Kind KindOf(std::string_view caption)
{
    for (const Kind& kind : kKinds) {
        if (kind.Caption == caption) {
            return kind;
        }
    }
    // A caption of no table: its first letters.
    return {caption, caption.substr(0, 3), Symbol::None};
}

// A symbol fits a 15 x 9 box with its top-left corner at (x, y).
void DrawSymbol(Canvas& canvas, Symbol symbol, int x, int y, std::int32_t ground, std::int32_t ink)
{
    using P = Canvas::Point;
    // box draws the 15 x 9 frame filled with the ground and edged in ink. The Plane, Airship,
    // Ship, Submarine and Factory symbols skip it and draw straight onto the counter.
    const auto box = [&] { canvas.FillRect(x, y, 15, 9, ground, ink); };
    switch (symbol) {
    case Symbol::None: break;
    case Symbol::Infantry:
        box();
        // Two corner-to-corner diagonals make the crossed box. Cavalry, below, keeps only the
        // rising diagonal.
        canvas.DrawLine(P{x, y}, P{x + 14, y + 8}, 1, ink);
        canvas.DrawLine(P{x, y + 8}, P{x + 14, y}, 1, ink);
        break;
    case Symbol::Cavalry:
        box();
        canvas.DrawLine(P{x, y + 8}, P{x + 14, y}, 1, ink);
        break;
    case Symbol::Armour:
        box();
        // Armour is an oval inside the box, inset 3 pixels across and 2 down.
        canvas.FillEllipse(x + 3, y + 2, 9, 5, ground, ink);
        break;
    case Symbol::Artillery:
        box();
        canvas.FillEllipse(x + 6, y + 3, 3, 3, ink);
        break;
    case Symbol::AntiAircraft:
        box();
        canvas.DrawLine(P{x + 1, y + 7}, P{x + 7, y + 2}, 1, ink);
        canvas.DrawLine(P{x + 7, y + 2}, P{x + 13, y + 7}, 1, ink);
        break;
    case Symbol::Plane:
        // A fuselage across the middle, a slanted wing crossing it, and a short upright tail at
        // the left.
        canvas.DrawLine(P{x + 1, y + 4}, P{x + 14, y + 4}, 2, ink);
        canvas.DrawLine(P{x + 9, y}, P{x + 7, y + 8}, 2, ink);
        canvas.DrawLine(P{x + 1, y + 2}, P{x + 1, y + 6}, 1, ink);
        break;
    case Symbol::Airship: canvas.FillEllipse(x, y + 2, 15, 6, ink); break;
    case Symbol::Ship: {
        // The hull is a trapezoid over the lower rows, with a superstructure block above it.
        const std::array<P, 4> hull{P{x, y + 5}, P{x + 14, y + 5}, P{x + 12, y + 8}, P{x + 2, y + 8}};
        canvas.FillPolygon(hull, ink);
        canvas.FillRect(x + 5, y + 2, 5, 3, ink);
        break;
    }
    case Symbol::Submarine:
        canvas.FillEllipse(x, y + 4, 15, 5, ink);
        canvas.FillRect(x + 6, y + 1, 3, 3, ink);
        break;
    case Symbol::Factory:
        canvas.FillRect(x + 1, y + 4, 13, 5, ink);
        canvas.FillRect(x + 3, y, 2, 4, ink);
        canvas.FillRect(x + 8, y + 1, 2, 3, ink);
        break;
    }
}

// The symbol above the label, both centred in the box.
void DrawMarking(Canvas& canvas, const Kind& kind, int left, int top, int width, int height, std::int32_t ground)
{
    const std::int32_t ink = StandInColours::InkOn(ground);
    const int centreX = left + width / 2;
    if (kind.Mark == Symbol::None) {
        PixelFont::DrawCentred(canvas, kind.Label, centreX, top + height / 2, ink);
        return;
    }
    // The block is 18 pixels tall: the 9-pixel symbol, a 2-row gap, then the 7-pixel label centred
    // at blockTop + 14 (rows 11..17). For a 48-pixel counter, blockTop is top + 15.
    const int blockTop = top + (height - 18) / 2;
    // Subtracting 7 puts the 15-wide symbol's middle column on centreX.
    DrawSymbol(canvas, kind.Mark, centreX - 7, blockTop, ground, ink);
    PixelFont::DrawCentred(canvas, kind.Label, centreX, blockTop + 14, ink);
}

// The country code of a flag picture: the part of the file name after the module's
// prefix ("vhe_ge_flg.bmp" is the flag GE).
std::string CountryOf(const std::string& file)
{
    // Both underscores must exist, or the code is empty and matches no design. For
    // "vhe_ge_flg.bmp", first is 3 and second is 6, so substr(4, 2) gives "ge".
    const auto first = file.find('_');
    const auto second = file.find('_', first + 1);
    return first == std::string::npos || second == std::string::npos ? "" : file.substr(first + 1, second - first - 1);
}

enum class Emblem { None, Disc, Cross, Canton, Star, Ring, Diamond, Crescent };

// Stripes are drawn in order, top to bottom, or left to right when Vertical is set. The first
// stripe also serves as the field colour that the Ring and Crescent cut-outs are drawn back in.
struct FlagDesign {
    std::string_view Country;
    bool Vertical;
    std::vector<std::int32_t> Stripes;
    Emblem Mark;
    std::int32_t MarkColor;
};

// The table is built on the first call and shared afterwards. Lookups compare the exact country
// code taken from the file name.
const std::vector<FlagDesign>& FlagDesigns()
{
    constexpr std::int32_t black = Rgb(24, 24, 24);
    constexpr std::int32_t red = Rgb(200, 32, 36);
    constexpr std::int32_t gold = Rgb(240, 190, 8);
    constexpr std::int32_t white = Rgb(248, 248, 244);
    constexpr std::int32_t blue = Rgb(24, 48, 130);
    constexpr std::int32_t lightBlue = Rgb(40, 90, 180);
    constexpr std::int32_t green = Rgb(0, 140, 72);
    constexpr std::int32_t grey = Rgb(110, 110, 110);
    static const std::vector<FlagDesign> designs{
        {"ge", false, {black, red, gold}, Emblem::None, 0},
        {"ger", false, {black, white, red}, Emblem::None, 0},
        {"ru", false, {white, lightBlue, red}, Emblem::None, 0},
        {"rus", false, {white, lightBlue, red}, Emblem::None, 0},
        {"su", false, {red}, Emblem::Star, gold},
        {"uk", false, {blue}, Emblem::Cross, red},
        {"us", false, {red, white, red, white, red}, Emblem::Canton, blue},
        {"jp", false, {white}, Emblem::Disc, red},
        {"au", false, {blue}, Emblem::Star, white},
        {"br", false, {green}, Emblem::Diamond, gold},
        {"ch", false, {red}, Emblem::Star, gold},
        {"na", false, {lightBlue}, Emblem::Ring, white},
        {"ar", false, {green, white, black}, Emblem::None, 0},
        {"oa", false, {grey, white, grey}, Emblem::None, 0},
        {"aus", false, {red, white, red}, Emblem::None, 0},
        {"fra", true, {lightBlue, white, red}, Emblem::None, 0},
        {"ott", false, {red}, Emblem::Crescent, white},
        {"bul", false, {white, green, red}, Emblem::None, 0},
        {"ita", true, {green, white, red}, Emblem::None, 0},
        {"spa", false, {red, gold, gold, red}, Emblem::None, 0},
    };
    return designs;
}

void DrawEmblem(Canvas& canvas, Emblem emblem, std::int32_t color, std::int32_t field, int width, int height)
{
    // Emblems scale with the smaller side. A 40 x 24 flag gets size 12, centred at (20, 12).
    const int size = std::min(width, height) / 2;
    const int centreX = width / 2;
    const int centreY = height / 2;
    switch (emblem) {
    case Emblem::None: break;
    case Emblem::Disc: canvas.FillEllipse(centreX - size / 2, centreY - size / 2, size, size, color); break;
    case Emblem::Ring:
        canvas.FillEllipse(centreX - size / 2, centreY - size / 2, size, size, color);
        // A disc with a smaller field-coloured disc inside it, leaving a band about 2 pixels wide.
        canvas.FillEllipse(centreX - size / 2 + 2, centreY - size / 2 + 2, size - 4, size - 4, field);
        break;
    case Emblem::Crescent:
        canvas.FillEllipse(centreX - size / 2, centreY - size / 2, size, size, color);
        // A disc overlapped by a field-coloured disc shifted right by a quarter of its size, which
        // leaves a sliver showing on the left.
        canvas.FillEllipse(centreX - size / 2 + size / 4, centreY - size / 2, size, size, field);
        break;
    // A square of side size/2 + 1, placed a fifth of the way in from the top-left corner.
    case Emblem::Star: canvas.FillRect(width / 5, height / 5, size / 2 + 1, size / 2 + 1, color); break;
    case Emblem::Cross:
        // White bands a third of the height and a fifth of the width go down first. Colour bands
        // half as wide go on top, so white shows on each side of them. The max keeps the colour
        // bars at least 2 pixels wide on small flags.
        canvas.FillRect(0, centreY - height / 6, width, height / 3, Rgb(248, 248, 244));
        canvas.FillRect(centreX - width / 10, 0, width / 5, height, Rgb(248, 248, 244));
        canvas.FillRect(0, centreY - height / 12, width, std::max(2, height / 6), color);
        canvas.FillRect(centreX - width / 20, 0, std::max(2, width / 10), height, color);
        break;
    // The canton covers the top-left two fifths across and three fifths down, over the stripes
    // already drawn.
    case Emblem::Canton: canvas.FillRect(0, 0, width * 2 / 5, height * 3 / 5, color); break;
    case Emblem::Diamond: {
        // The corners sit 2 pixels in from every edge of the picture.
        const std::array<Canvas::Point, 4> diamond{Canvas::Point{centreX, 2}, Canvas::Point{width - 3, centreY},
                                                   Canvas::Point{centreX, height - 3}, Canvas::Point{2, centreY}};
        canvas.FillPolygon(diamond, color);
        break;
    }
    }
}

// A piece drawn in a design space of 30 x 46 pixels and fitted into the picture.
class PieceShape {
public:
    // scale_ is the largest factor at which the 30 x 46 design fits both sides, and left_ and top_
    // centre the scaled design. A 60 x 60 canvas gives scale min(2, 1.304) = 1.304: a piece about
    // 39.1 pixels wide, offset 10.4 from the left. canvas_ is a reference, so a PieceShape must
    // not outlive its canvas.
    PieceShape(Canvas& canvas, std::int32_t fill, std::int32_t outline)
        : canvas_(canvas), fill_(fill), outline_(outline),
          scale_(std::min(canvas.Width() / 30.0, canvas.Height() / 46.0)), left_((canvas.Width() - 30 * scale_) / 2),
          top_((canvas.Height() - 46 * scale_) / 2)
    {
    }

    void Polygon(std::initializer_list<Canvas::Point> points) const
    {
        std::vector<Canvas::Point> fitted;
        for (const Canvas::Point& point : points) {
            fitted.push_back(Fit(point));
        }
        // Each point is fitted and rounded separately, so shapes built from the same design units
        // stay aligned when the scale is fractional.
        canvas_.FillPolygon(fitted, fill_, outline_);
    }
    void Ellipse(int x, int y, int width, int height) const
    {
        const Canvas::Point corner = Fit({x, y});
        canvas_.FillEllipse(corner.x, corner.y, Size(width), Size(height), fill_, outline_);
    }
    void Rect(int x, int y, int width, int height) const
    {
        const Canvas::Point corner = Fit({x, y});
        canvas_.FillRect(corner.x, corner.y, Size(width), Size(height), fill_, outline_);
    }

private:
    Canvas::Point Fit(Canvas::Point point) const
    {
        return {static_cast<int>(std::lround(left_ + point.x * scale_)),
                static_cast<int>(std::lround(top_ + point.y * scale_))};
    }
    // Lengths are scaled and rounded but never drop below 2 pixels. This keeps small parts, such
    // as the knight's 3-unit ellipse, visible on tiny pictures.
    int Size(int length) const { return std::max(2, static_cast<int>(std::lround(length * scale_))); }

    Canvas& canvas_;
    std::int32_t fill_;
    std::int32_t outline_;
    double scale_;
    double left_;
    double top_;
};

} // namespace

// The look is checked once here, so Draw can treat any look that is neither chess nor blocks as
// counters.
TokenArtist::TokenArtist(std::string pieces, std::int32_t mask) : pieces_(std::move(pieces)), mask_(mask)
{
    if (pieces_ != "counters" && pieces_ != "chess" && pieces_ != "blocks") {
        throw RuntimeError(Errors::InvalidProcedureCall, "TokenArtist", "no such look of pieces: " + pieces_);
    }
}

Canvas TokenArtist::Draw(const StandInToken& token, const std::string& file, int width, int height) const
{
    // Arrow tokens ignore the look of pieces. The map image gets the end point only when it is a
    // different file from the pallet image. When the two name the same file, the arrow itself is
    // drawn.
    if (token.Type == "Arrow") {
        return file == token.MapImage && file != token.PalletImage ? EndPoint(token.LineColor, width, height)
                                                                   : Arrow(token.LineColor, width, height);
    }
    if (pieces_ == "chess") {
        return ChessPiece(token, width, height);
    }
    // This check comes after the chess branch, so on a chess look a Flag caption becomes a piece
    // in the last branch's shape.
    if (token.Caption == "Flag") {
        return Flag(file, token.Category, width, height);
    }
    return pieces_ == "blocks" ? Block(token, width, height) : Counter(token, width, height);
}

Canvas TokenArtist::Counter(const StandInToken& token, int width, int height) const
{
    // The frame fills the whole picture with the ground and an ink edge, and the four corner
    // pixels are then reset to mask_.
    const std::int32_t ground = StandInColours::GroundOf(token.Category);
    Canvas canvas(width, height, mask_);
    canvas.FillRect(0, 0, width, height, ground, StandInColours::kInk);
    // Rounded corners: the corner pixels show the map through the mask.
    for (const auto& [x, y] :
         std::array<std::pair<int, int>, 4>{{{0, 0}, {width - 1, 0}, {0, height - 1}, {width - 1, height - 1}}}) {
        canvas.SetPixel(x, y, mask_);
    }
    // The marking is centred on the full counter.
    DrawMarking(canvas, KindOf(token.Caption), 0, 0, width, height, ground);
    return canvas;
}

Canvas TokenArtist::Flag(const std::string& file, const std::string& category, int width, int height) const
{
    const std::string country = CountryOf(file);
    const auto& designs = FlagDesigns();
    // Codes must match exactly: "ge" and "ger" are separate entries.
    const auto design = std::find_if(designs.begin(), designs.end(),
                                     [&country](const FlagDesign& candidate) { return candidate.Country == country; });
    Canvas canvas(width, height, mask_);
    if (design == designs.end()) {
        // An unknown country gets the category's ground, with the code itself written on it. An
        // empty code leaves a plain ground.
        const std::int32_t ground = StandInColours::GroundOf(category);
        canvas.FillRect(0, 0, width, height, ground);
        PixelFont::DrawCentred(canvas, country, width / 2, height / 2, StandInColours::InkOn(ground));
    } else {
        const int count = static_cast<int>(design->Stripes.size());
        for (int i = 0; i < count; ++i) {
            const std::int32_t color = design->Stripes[static_cast<std::size_t>(i)];
            if (design->Vertical) {
                // Stripe edges are computed as width*i/count and width*(i+1)/count, so the stripes
                // exactly cover the flag and the rounding is spread across them. A width of 40
                // split 3 ways gives 13, 13 and 14.
                canvas.FillRect(width * i / count, 0, width * (i + 1) / count - width * i / count, height, color);
            } else {
                canvas.FillRect(0, height * i / count, width, height * (i + 1) / count - height * i / count, color);
            }
        }
        // Emblems go over the stripes, with the first stripe passed in as the field colour for
        // cut-outs.
        DrawEmblem(canvas, design->Mark, design->MarkColor, design->Stripes.front(), width, height);
    }
    // The edge of the cloth.
    const std::array<Canvas::Point, 5> edge{Canvas::Point{0, 0}, Canvas::Point{width - 1, 0},
                                            Canvas::Point{width - 1, height - 1}, Canvas::Point{0, height - 1},
                                            Canvas::Point{0, 0}};
    // Four segments through the five points trace the closed border along the outermost pixels.
    // The border is drawn after the emblem, so it stays on top.
    for (std::size_t i = 0; i + 1 < edge.size(); ++i) {
        canvas.DrawLine(edge[i], edge[i + 1], 1, StandInColours::kInk);
    }
    return canvas;
}

Canvas TokenArtist::Arrow(std::int32_t color, int width, int height) const
{
    Canvas canvas(width, height, mask_);
    // The shaft runs from (18%, 78%) to (82%, 22%) of the picture, lower left to upper right. dx
    // and dy form its unit direction.
    const double fromX = width * 0.18;
    const double fromY = height * 0.78;
    const double toX = width * 0.82;
    const double toY = height * 0.22;
    const double length = std::hypot(toX - fromX, toY - fromY);
    const double dx = (toX - fromX) / length;
    const double dy = (toY - fromY) / length;
    // The head is 40% of the smaller side. The shaft stops half a head short of the tip, so the
    // thick line ends under the head and not at its point.
    const double head = std::min(width, height) * 0.4;
    const auto at = [](double x, double y) {
        return Canvas::Point{static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))};
    };
    // The shaft's thickness is an eighth of the smaller side, with a minimum of 2.
    canvas.DrawLine(at(fromX, fromY), at(toX - dx * head * 0.5, toY - dy * head * 0.5),
                    std::max(2, std::min(width, height) / 8), color);
    // The two back corners lie one head length back along the shaft. They are pushed half a head
    // to either side along the perpendicular (-dy, dx).
    const std::array<Canvas::Point, 3> tip{at(toX, toY),
                                           at(toX - dx * head - dy * head * 0.5, toY - dy * head + dx * head * 0.5),
                                           at(toX - dx * head + dy * head * 0.5, toY - dy * head - dx * head * 0.5)};
    canvas.FillPolygon(tip, color, StandInColours::kInk);
    return canvas;
}

Canvas TokenArtist::EndPoint(std::int32_t color, int width, int height) const
{
    Canvas canvas(width, height, mask_);
    // The dot is a third of the smaller side, never under 6 pixels, and centred. A 32 x 32 picture
    // gives 10.
    const int size = std::max(6, std::min(width, height) / 3);
    canvas.FillEllipse((width - size) / 2, (height - size) / 2, size, size, color, StandInColours::kInk);
    return canvas;
}

Canvas TokenArtist::ChessPiece(const StandInToken& token, int width, int height) const
{
    Canvas canvas(width, height, mask_);
    // Only the category "White" gives light pieces. Any other category draws dark pieces with a
    // light outline.
    const bool white = token.Category == "White";
    const PieceShape piece(canvas, white ? Rgb(246, 242, 230) : Rgb(40, 36, 34),
                           white ? StandInColours::kInk : Rgb(214, 208, 196));
    const std::string& name = token.Caption;
    // Every piece stands on the same foot.
    piece.Polygon({{4, 44}, {26, 44}, {24, 38}, {6, 38}});
    // Only the five captions Pawn, Rook, Knight, Bishop and Queen get their own shapes. Every
    // other caption falls to the last branch.
    if (name == "Pawn") {
        piece.Polygon({{8, 38}, {22, 38}, {17, 24}, {13, 24}});
        piece.Ellipse(9, 12, 12, 13);
    } else if (name == "Rook") {
        piece.Polygon({{7, 38}, {23, 38}, {21, 16}, {9, 16}});
        // The top rectangle has two notches cut 4 units down, leaving three merlons at x 6..10,
        // 13..17 and 20..24.
        piece.Polygon({{6, 16},
                       {24, 16},
                       {24, 6},
                       {20, 6},
                       {20, 10},
                       {17, 10},
                       {17, 6},
                       {13, 6},
                       {13, 10},
                       {10, 10},
                       {10, 6},
                       {6, 6}});
    } else if (name == "Knight") {
        piece.Polygon(
            {{7, 38}, {24, 38}, {24, 22}, {21, 11}, {14, 4}, {12, 7}, {5, 15}, {5, 21}, {10, 21}, {14, 19}, {8, 30}});
        piece.Ellipse(14, 11, 3, 3);
    } else if (name == "Bishop") {
        piece.Polygon({{8, 38}, {22, 38}, {18, 24}, {12, 24}});
        piece.Ellipse(9, 8, 12, 18);
        piece.Ellipse(13, 2, 4, 5);
        piece.Rect(14, 12, 2, 7);
    } else if (name == "Queen") {
        piece.Polygon({{7, 38}, {23, 38}, {19, 20}, {11, 20}});
        piece.Polygon({{6, 20}, {24, 20}, {27, 6}, {20, 14}, {15, 4}, {10, 14}, {3, 6}});
        piece.Ellipse(13, 1, 4, 4);
    } else {
        // The last branch draws a body, a band across it, and an upright with a crossbar forming a
        // cross on top.
        piece.Polygon({{7, 38}, {23, 38}, {19, 18}, {11, 18}});
        piece.Rect(6, 12, 18, 7);
        piece.Rect(14, 1, 3, 11);
        piece.Rect(10, 4, 11, 3);
    }
    return canvas;
}

Canvas TokenArtist::Block(const StandInToken& token, int width, int height) const
{
    const std::int32_t ground = StandInColours::GroundOf(token.Category);
    Canvas canvas(width, height, mask_);
    // Infantry stands in a narrow column, the other arms in a square, as their click
    // regions are; a small picture is one whole block.
    const bool column = token.Caption == "Infantry";
    // A picture 64 or more wide leaves a margin: a column block is 35/65 of the width, and other
    // blocks are 55/65. A 65 x 65 picture gives a 35 x 55 infantry block or a 55 x 55 one,
    // centred. Smaller pictures use the whole canvas.
    const int blockWidth = width >= 64 ? (column ? width * 35 / 65 : width * 55 / 65) : width;
    const int blockHeight = height >= 64 ? height * 55 / 65 : height;
    const int left = (width - blockWidth) / 2;
    const int top = (height - blockHeight) / 2;
    canvas.FillRect(left, top, blockWidth, blockHeight, ground, StandInColours::kInk);
    // The marking is centred in the block, not in the picture.
    DrawMarking(canvas, KindOf(token.Caption), left, top, blockWidth, blockHeight, ground);
    return canvas;
}
