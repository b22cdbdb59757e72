#include "WorstPictureModule.h"

#include "DefinitionText.h"
#include "XkdcCompile.h"

#include "platform/pictures/PictureUse.h"
#include "support/CostliestPictures.h"
#include "support/GameFileBytes.h"
#include "support/TempDir.h"
#include "support/TestPictures.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Pictures = CostliestPictures;

// Units side by side, in rows of this many.
constexpr int kUnitsInARow = 20;
// A board of a common map's size: the map's own picture has a larger bound of its own.
constexpr int kBoardWidth = 1600;
constexpr int kBoardHeight = 1200;
// What decoding a token picture costs most for, in a list of a side up to 512 pixels.
constexpr int kCostliestSide = 1024;
// Pictures of noise take their bytes from their size: beyond this side a module of them
// grows to gigabytes. The program accepts smaller ones, and a picture of one colour stands
// for the largest sides.
constexpr int kLargestNoiseSide = 1024;
constexpr int kLargestOneColourSide = 8192;

std::string OneColourJpeg(int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    image.fill(qRgb(40, 90, 160));
    return TestPictures::Written(image, "JPEG", true, 100);
}

// The token pictures that take turns, the costliest the uses accept of each kind.
std::vector<std::function<std::string(int token)>> TokenPictures(const std::vector<PictureUse>& uses)
{
    const std::string gif = TestPictures::Written(Pictures::Noise(kCostliestSide, kCostliestSide, true), "GIF");
    const std::string noiseJpeg = Pictures::LargestAccepted(
        [](int side) { return TestPictures::Written(Pictures::Noise(side, side), "JPEG", true, 100); }, uses,
        kLargestNoiseSide);
    const std::string oneColourJpeg = Pictures::LargestAccepted(OneColourJpeg, uses, kLargestOneColourSide);
    const std::string mostScans = Pictures::LargestAccepted(
        [](int side) {
            return TestPictures::JpegWithScansRepeated(
                TestPictures::Written(Pictures::Noise(side, side), "JPEG", true, 100), PictureUse::kMostScans - 10);
        },
        uses, kLargestNoiseSide);
    return {
        [](int token) { return TestPictures::Bytes("BMP", kCostliestSide, kCostliestSide, qRgb(token % 256, 90, 9)); },
        [gif](int) { return gif; },
        [noiseJpeg](int) { return noiseJpeg; },
        [oneColourJpeg](int) { return oneColourJpeg; },
        [mostScans](int) { return mostScans; },
    };
}

} // namespace

bool WorstPictureModule::Install(const TempDir& source, const std::string& programFolder) const
{
    const int palletSide = ModuleDefinitionValues::kMaxPalletSide;
    constexpr int kDragSide = 32;
    const auto pictures =
        TokenPictures({PictureUse::Shown(palletSide, palletSide), PictureUse::Shown(kDragSide, kDragSide),
                       PictureUse::Shown(unitSide, unitSide)});
    source.WriteFile("board.bmp", TestPictures::Bytes("BMP", kBoardWidth, kBoardHeight, qRgb(220, 210, 170)));
    source.WriteFile("new.jpg",
                     Pictures::LargestAccepted(OneColourJpeg, {PictureUse::Shown(0, 0)}, kLargestOneColourSide));
    std::string list;
    std::vector<GameFileBytes::Unit> units;
    for (int t = 0; t < tokens; ++t) {
        const std::string id = "t" + std::to_string(t + 1);
        const std::string picture = id + ".pic";
        source.WriteFile(picture, pictures[static_cast<std::size_t>(t) % pictures.size()](t));
        list += DefinitionText::Token(id, "Image", "", "1", picture);
        const bool stacked = layout == Layout::Stacked;
        units.push_back({.tokenId = id,
                         .x = stacked ? 10 : t % kUnitsInARow * unitSide,
                         .y = stacked ? 20 : t / kUnitsInARow * unitSide});
    }
    source.WriteFile("start.qxf", GameFileBytes::OfUnits(kModuleId, units));
    DefinitionText definition;
    definition.Installed = true;
    definition.Title = "Worst Pictures";
    definition.UniqueId = "WORST";
    definition.NewGameImage = "new.jpg";
    definition.PalletWidth = definition.PalletHeight = std::to_string(palletSide);
    definition.UnitWidth = definition.UnitHeight = std::to_string(unitSide);
    definition.Tabs = DefinitionText::Category("All", list);
    definition.InitialSetup = "start.qxf";
    source.WriteFile("def.xml", definition.Text());
    if (!CompileModule(source.Path(), "def.xml")) {
        return false;
    }
    std::filesystem::create_directories(programFolder + "modules");
    std::filesystem::rename(source.Path() + "def.qxm", programFolder + "modules/worst.qxm");
    return true;
}
