// The seven built-in modules activated from the stand-in module files that the build
// makes, as the module switch activates them: status texts, tokens, image lists, commands,
// Deactivate and a second activation.
#include "BuiltInClasses.h"
#include "BuiltInFixture.h"
#include "DataTable.h"

#include "actions/IActionTool.h"
#include "builtin/CBuiltInGames.h"
#include "core/CZlib.h"
#include "core/IContextMgr.h"
#include "core/MMain.h"
#include "model/IGameContext.h"
#include "model/IToken.h"
#include "modules/CImageListMgr.h"
#include "modules/CResFileMgr.h"
#include "platform/pictures/ImageList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Converts a string_view from the class tables for calls that take a std::string.
std::string Text(std::string_view text)
{
    return std::string(text);
}

// The status texts of one activation, from the module table of tests/data.
std::vector<std::string> ExpectedTexts(const DataTable::Row& module)
{
    // FirstPieceRow 0 means no pieces. For example, count 3 and first piece 3 give Unit 1 of 3,
    // Unit 2 of 3, then Piece 3 of 3.
    const int count = std::stoi(module.at("TokenCount"));
    const int firstPiece = std::stoi(module.at("FirstPieceRow"));
    // The activation text comes first, then the map's text, then one text for each token.
    std::vector<std::string> texts{module.at("ActivationText") + " / 0.2", module.at("MapStatusText") + " / 0.0"};
    for (int k = 1; k <= count; ++k) {
        const bool piece = firstPiece != 0 && k >= firstPiece;
        texts.push_back((piece ? "Loading Piece " : "Loading Unit ") + std::to_string(k) + " of " +
                        std::to_string(count) + "... / 0.0");
    }
    return texts;
}

std::vector<std::string> Captions(const CVector<IActionTool>& tools)
{
    std::vector<std::string> captions;
    // CVector is indexed from 1 to Count().
    for (int i = 1; i <= tools.Count(); ++i) {
        captions.push_back(tools.Item(i)->Caption());
    }
    return captions;
}

// The menu captions of the commands that the module table names.
std::vector<std::string> ExpectedCaptions(const std::string& commands)
{
    std::vector<std::string> captions;
    for (const std::string& command : Split(commands, ' ')) {
        // Any name other than CActToolResetMoved is taken as the arrow-clearing command.
        captions.push_back(command == "CActToolResetMoved" ? "Reset &Moved" : "Clear All Arro&ws");
    }
    return captions;
}

// The image that a list with the module's settings makes of a member of the stand-in.
QImage ImageOf(CResFileMgr& file, std::string_view member, int width, int height, std::int32_t mask)
{
    // A one-image list with the module's size and mask gives the picture the same treatment as the
    // module's own lists, so the two can be compared.
    ImageList list;
    list.SetMaskColor(mask);
    list.SetImageWidth(width);
    list.SetImageHeight(height);
    list.SetUseMaskColor(true);
    list.Add("", *file.UnpackImage(Text(member)));
    // Image lists are indexed from 1.
    return list.Image(1);
}

struct Region {
    std::int32_t left, top, width, height;
    // The defaulted == and the stream operator below let EXPECT_EQ compare regions and print them
    // on failure.
    bool operator==(const Region&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Region& region)
{
    return out << region.left << "," << region.top << " " << region.width << "x" << region.height;
}

// The click region a token of the row must have: an arrow's is 8 x 8 in the middle of its
// picture whatever the table says; a row given in full with a region has that region;
// every other token answers in its whole picture.
Region ExpectedRegion(const CBuiltInTokenRow& row, const DataTable& given, int width, int height)
{
    if (row.Class == "CArrowToken") {
        // For example, a 40 x 30 picture gives 16,11 8x8.
        return {(width - 8) / 2, (height - 8) / 2, 8, 8};
    }
    // The first full row with this Id and a region column wins. Its size text reads like "12x10"
    // and its place like "3,4".
    for (const DataTable::Row& full : given.Rows()) {
        if (full.at("Id") == row.Id && full.count("Region left, top") != 0) {
            const auto size = Split(full.at("Region width x height"), 'x');
            const auto place = Split(full.at("Region left, top"), ',');
            return {std::stoi(place[0]), std::stoi(place[1]), std::stoi(size[0]), std::stoi(size[1])};
        }
    }
    // Rows with no given region answer over the whole picture.
    return {0, 0, width, height};
}

class BuiltInActivationTest : public BuiltInFixture {};

TEST_F(BuiltInActivationTest, TheProgramKnowsTheSevenClassesInTableOrder)
{
    const auto registered = CBuiltInGames::All();
    ASSERT_EQ(registered.size(), kBuiltInClasses.size());
    for (std::size_t i = 0; i < registered.size(); ++i) {
        // Comparing addresses requires the registry to hand out the very same info objects as the
        // table, in the same order.
        EXPECT_EQ(&registered[i].Info(), &kBuiltInClasses[i].Info()) << kBuiltInClasses[i].Name;
        EXPECT_EQ(registered[i].Create()->Id(), kBuiltInClasses[i].Info().Id);
    }
}

TEST_F(BuiltInActivationTest, EachModuleActivatesWithItsTextsTokensPicturesAndCommands)
{
    for (const BuiltInClass& builtIn : kBuiltInClasses) {
        InstallStandIn(builtIn.Info());
    }
    Start();
    const DataTable modules = DataTable::Load("builtin/modules.tsv");
    for (const BuiltInClass& builtIn : kBuiltInClasses) {
        SCOPED_TRACE(builtIn.Name);
        const CBuiltInGameInfo& info = builtIn.Info();
        const DataTable::Row& expected = modules.Find("Class", builtIn.Name);
        const DataTable given = DataTable::Load(std::string("builtin/") + builtIn.Name + ".rows.tsv");
        const auto module = Module(info);
        ASSERT_TRUE(module);
        // Opens the module file on its own, so the expected pictures are unpacked apart from the
        // module under test.
        CResFileMgr file(Text(info.ModuleFile), home_.Path() + "modules/", GetApp()->Zlib());

        // Never activated: what the New Game dialog and the Open dialog read.
        EXPECT_EQ(module->Name(), expected.at("Caption"));
        EXPECT_EQ(module->UniqueId(), expected.at("Id"));
        EXPECT_EQ(module->FileExtension(), expected.at("FileExtension"));
        EXPECT_FALSE(module->IsUserDefined());
        EXPECT_GT(module->Picture()->Width(), 0);
        // Picture() must return the same object on each call.
        EXPECT_EQ(module->Picture(), module->Picture());
        // Before activation, the map size is -1 and there are no tokens or commands.
        EXPECT_EQ(module->MapWidth(), -1);
        EXPECT_EQ(module->Tokens(), nullptr);
        EXPECT_EQ(module->CustomActions(), nullptr);

        // Clearing first leaves only this activation's texts to compare.
        monitor_.shown.clear();
        Switch(module);
        EXPECT_EQ(monitor_.shown, ExpectedTexts(expected));
        const auto map = file.UnpackImage(Text(info.MapPicture));
        EXPECT_EQ(module->MapWidth(), map->Width());
        EXPECT_EQ(module->MapHeight(), map->Height());
        EXPECT_EQ(Captions(*module->CustomActions()), ExpectedCaptions(expected.at("CustomActions")));
        EXPECT_EQ(module->CustomTools()->Count(), 0);

        const int width = std::stoi(expected.at("UnitWidth"));
        const int height = std::stoi(expected.at("UnitHeight"));
        const auto mask = static_cast<std::int32_t>(std::stol(expected.at("MaskColor")));
        const auto tokens = module->Tokens();
        const auto pallet = module->PalletImgLst();
        const auto unit = module->UnitImgLst();
        const auto drag = module->DragImgLst();
        ASSERT_EQ(tokens->Count(), static_cast<int>(info.Tokens.size()));
        // The palette and unit lists use the table's unit width, and the drag list is always 32
        // wide.
        for (const auto& [list, side] : {std::pair{pallet, width}, {unit, width}, {drag, 32}}) {
            EXPECT_EQ(list->Count(), tokens->Count());
            EXPECT_EQ(list->ImageWidth(), side);
            EXPECT_EQ(list->MaskColor(), mask);
            EXPECT_TRUE(list->UseMaskColor());
        }
        EXPECT_EQ(unit->ImageHeight(), height);
        EXPECT_EQ(drag->ImageHeight(), 32);
        for (int k = 1; k <= tokens->Count(); ++k) {
            // Token k comes from info.Tokens[k − 1], because tokens count from 1.
            const CBuiltInTokenRow& row = info.Tokens[static_cast<std::size_t>(k - 1)];
            const auto token = tokens->Item(k);
            SCOPED_TRACE(token->Id());
            const bool arrow = row.Class == "CArrowToken";
            EXPECT_EQ(token->Index(), k);
            EXPECT_EQ(token->Id(), row.Id);
            EXPECT_EQ(token->Class(), row.Class);
            EXPECT_EQ(token->Category(), row.Category);
            EXPECT_EQ(token->Caption(), row.Caption);
            // An arrow keeps its colour as decimal text in Custom, and other tokens keep an empty
            // string.
            EXPECT_EQ(token->Custom(), arrow ? std::to_string(*row.ArrowColor) : "");
            EXPECT_EQ(token->ImageWidth(), width);
            EXPECT_EQ(token->ImageHeight(), height);
            EXPECT_EQ((Region{token->RegionLeft(), token->RegionTop(), token->RegionWidth(), token->RegionHeight()}),
                      ExpectedRegion(row, given, width, height));
            // Image k of each list is row k's picture; an arrow's end point has no key.
            EXPECT_EQ(pallet->Key(k), token->Id());
            EXPECT_EQ(drag->Key(k), token->Id());
            // An arrow's unit image has an empty key, and its picture comes from UnitFile. Other
            // tokens reuse their palette picture.
            EXPECT_EQ(unit->Key(k), arrow ? "" : token->Id());
            EXPECT_TRUE(pallet->Image(k) == ImageOf(file, row.PalletFile, width, height, mask));
            EXPECT_TRUE(drag->Image(k) == ImageOf(file, row.DragFile, 32, 32, mask));
            EXPECT_TRUE(unit->Image(k) == ImageOf(file, arrow ? row.UnitFile : row.PalletFile, width, height, mask));
        }

        // Deactivate gives every list back and keeps the commands; activating again
        // builds it all anew.
        const auto actions = module->CustomActions();
        module->Deactivate();
        // The context is cleared after each Deactivate, here and before the next module in the
        // loop.
        GetApp()->SetContext(nullptr);
        EXPECT_EQ(module->Tokens(), nullptr);
        EXPECT_EQ(module->MapPicture(), nullptr);
        EXPECT_EQ(module->PalletImgLst(), nullptr);
        EXPECT_EQ(module->CustomTools(), nullptr);
        EXPECT_EQ(module->MapWidth(), -1);
        EXPECT_EQ(module->MapHeight(), -1);
        // Deactivate keeps the very same command list object.
        EXPECT_EQ(module->CustomActions(), actions);
        // The test expects a list lent now to get index 1, showing the module's lists were given
        // back. It returns the list at once, so later steps start from the same state.
        const auto lent = GetApp()->ImageListMgr()->GetImageList();
        EXPECT_EQ(lent->Index(), 1);
        GetApp()->ImageListMgr()->ReleaseImageList(lent);

        Switch(module);
        ASSERT_EQ(module->Tokens()->Count(), tokens->Count());
        // A second activation makes new token objects, numbered 1 to Count() as before.
        EXPECT_NE(module->Tokens()->Item(1), tokens->Item(1));
        EXPECT_EQ(module->Tokens()->Item(tokens->Count())->Index(), tokens->Count());
        EXPECT_EQ(module->UnitImgLst()->Count(), tokens->Count());
        // Although Deactivate kept the commands, activating again replaces them.
        EXPECT_NE(module->CustomActions(), actions);
        module->Deactivate();
        GetApp()->SetContext(nullptr);
    }
}

} // namespace
