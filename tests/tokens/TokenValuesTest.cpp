// The values every token kind keeps and answers: click regions, class names, the caption and
// data of new units, and the flags the board and the game records read.
#include "TokenTest.h"

#include "tokens/CArrowToken.h"
#include "tokens/CEmptyToken.h"
#include "tokens/CNumericToken.h"
#include "tokens/CQuantityToken.h"
#include "tokens/CTextToken.h"

#include <array>
#include <functional>

namespace {

// The four click-region values of a token, compared as one.
struct Region {
    std::int32_t left, top, width, height;
    bool operator==(const Region&) const = default;
};

Region RegionOf(const IToken& token)
{
    return {token.RegionLeft(), token.RegionTop(), token.RegionWidth(), token.RegionHeight()};
}

// Every token built here has id "T", index 1, category "Cat", caption "Caption" and picture key
// "KEY"; only the picture size and the bounds vary.
template <class Kind>
std::shared_ptr<Kind> Build(std::int32_t width, std::int32_t height, Region bounds)
{
    auto token = std::make_shared<Kind>();
    token->Constructor("T", 1, std::make_shared<const std::string>("Cat"), "Caption", "KEY", width, height, bounds.left,
                       bounds.top, bounds.width, bounds.height);
    return token;
}

// One of each kind, built alike.
std::array<std::shared_ptr<IToken>, 5> EveryKind(std::int32_t width, std::int32_t height, Region bounds)
{
    return {Build<CQuantityToken>(width, height, bounds), Build<CEmptyToken>(width, height, bounds),
            Build<CNumericToken>(width, height, bounds), Build<CTextToken>(width, height, bounds),
            Build<CArrowToken>(width, height, bounds)};
}

} // namespace

// Each bound of -1 is replaced on its own: left and top by 0, width and height by the picture's
// size. So (5, -1, -1, 12) becomes (5, 0, 40, 12), while 0 and -2 are kept as given.
TEST(TokenValues, ConstructorKeepsTheValuesAndReplacesOnlyBoundsOfMinusOne)
{
    struct Row {
        Region bounds;
        Region region;
    };
    const Row rows[] = {
        {{-1, -1, -1, -1}, {0, 0, 40, 30}},
        {{0, 0, 0, 0}, {0, 0, 0, 0}},
        {{-2, -2, -2, -2}, {-2, -2, -2, -2}},
        {{5, -1, -1, 12}, {5, 0, 40, 12}},
    };
    for (const Row& row : rows) {
        const auto token = Build<CEmptyToken>(40, 30, row.bounds);
        EXPECT_EQ(RegionOf(*token), row.region) << row.bounds.left << " " << row.bounds.width;
        EXPECT_EQ(token->Id(), "T");
        // The unique id is the same as the id.
        EXPECT_EQ(token->UniqueId(), "T");
        EXPECT_EQ(token->Index(), 1);
        EXPECT_EQ(token->Category(), "Cat");
        EXPECT_EQ(token->Caption(), "Caption");
        EXPECT_EQ(token->ImageWidth(), 40);
        EXPECT_EQ(token->ImageHeight(), 30);
    }
}

TEST(TokenValues, ArrowRegionIsEightPixelsSquareInTheMiddleWhateverTheBounds)
{
    struct Row {
        std::int32_t side;
        std::int32_t offset;
    };
    // (7 - 8) \ 2 truncates toward zero.
    const Row rows[] = {{25, 8}, {9, 0}, {7, 0}, {40, 16}};
    for (const Row& row : rows) {
        for (const Region bounds : {Region{-1, -1, -1, -1}, Region{3, 4, 5, 6}}) {
            const auto token = Build<CArrowToken>(row.side, row.side, bounds);
            EXPECT_EQ(RegionOf(*token), (Region{row.offset, row.offset, 8, 8})) << row.side;
        }
    }
}

TEST(TokenValues, EachKindNamesItselfAndItsPictures)
{
    struct Row {
        std::string className;
        std::string unitImage;
        bool persistId;
        bool supportsMoveOnto;
    };
    // The rows follow EveryKind's order. Only the arrow has no unit picture and keeps its id, and
    // only the quantity accepts a move onto another unit.
    const Row rows[] = {
        // clang-format off
        {"CQuantityToken", "KEY", false, true},
        {"CEmptyToken", "KEY", false, false},
        {"CNumericToken", "KEY", false, false},
        {"CTextToken", "KEY", false, false},
        {"CArrowToken", "", true, false},
        // clang-format on
    };
    const auto tokens = EveryKind(40, 30, {-1, -1, -1, -1});
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        const IToken& token = *tokens[i];
        SCOPED_TRACE(rows[i].className);
        EXPECT_EQ(token.Class(), rows[i].className);
        // Every kind uses its picture key for the pallet and drag pictures.
        EXPECT_EQ(token.PalletImage(), "KEY");
        EXPECT_EQ(token.DragImage(), "KEY");
        EXPECT_EQ(token.UnitImage(), rows[i].unitImage);
        EXPECT_EQ(token.PersistId(), rows[i].persistId);
        EXPECT_EQ(token.SupportsMoveOnto(), rows[i].supportsMoveOnto);
        EXPECT_TRUE(token.ShownInPallet());
    }
}

TEST(TokenValues, CustomTextIsKeptAsSet)
{
    for (const auto& token : EveryKind(40, 30, {-1, -1, -1, -1})) {
        // The custom text starts empty for every kind.
        EXPECT_EQ(token->Custom(), "");
        token->SetCustom("255");
        EXPECT_EQ(token->Custom(), "255");
    }
}

TEST(TokenValues, NewUnitsTakeTheKindsCaptionAndDataWithoutACurrentModule)
{
    const auto tokens = EveryKind(40, 30, {-1, -1, -1, -1});
    // With no module, count captions use the "x" prefix: "x1" with data "1" for a quantity and
    // "x0" with data "0" for a numeric value. A text unit takes the token's caption; the image and
    // arrow kinds take nothing.
    const std::pair<std::string, std::string> expected[] = {
        {"x1", "1"}, {"", ""}, {"x0", "0"}, {"Caption", ""}, {"", ""}};
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        EXPECT_EQ(tokens[i]->DefaultCaption(nullptr), expected[i].first) << tokens[i]->Class();
        EXPECT_EQ(tokens[i]->DefaultData(), expected[i].second) << tokens[i]->Class();
    }
}

class TokenDefaultsTest : public TokenTest {};

// The current module starts with the same "x" prefix; once its prefix is set, both count kinds
// follow it.
TEST_F(TokenDefaultsTest, CountCaptionsUseTheCurrentModulesPrefix)
{
    EXPECT_EQ(quantity->DefaultCaption(module.get()), "x1");
    EXPECT_EQ(numeric->DefaultCaption(module.get()), "x0");
    module->SetMultiplierPrefix("# ");
    EXPECT_EQ(quantity->DefaultCaption(module.get()), "# 1");
    EXPECT_EQ(numeric->DefaultCaption(module.get()), "# 0");
}

TEST_F(TokenDefaultsTest, TextUnitsTakeTheCustomTextOrElseTheCaption)
{
    // With no custom text, a text unit takes the token's caption "Note".
    EXPECT_EQ(text->DefaultCaption(module.get()), "Note");
    text->SetCustom("HQ");
    EXPECT_EQ(text->DefaultCaption(module.get()), "HQ");
    // Custom texts of the other kinds are not labels.
    arrow->SetCustom("255");
    image->SetCustom("unused");
    EXPECT_EQ(arrow->DefaultCaption(module.get()), "");
    EXPECT_EQ(image->DefaultCaption(module.get()), "");
}
