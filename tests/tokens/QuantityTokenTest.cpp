// The quantity kind's own commands: where a split puts the new unit, and merging stacks.
#include "TokenTest.h"

#include "actions/CActionMgr.h"
#include "platform/pictures/ImageList.h"
#include "tokens/CQuantityToken.h"

#include <limits>

namespace {

class QuantityTokenTest : public TokenTest {
protected:
    // A quantity token of the module with the picture size and the click region, the
    // module's unit pictures made that size.
    std::shared_ptr<CQuantityToken> TokenOf(std::int32_t width, std::int32_t height, std::int32_t left,
                                            std::int32_t top, std::int32_t regionWidth, std::int32_t regionHeight)
    {
        auto images = std::make_shared<ImageList>();
        images->SetImageWidth(width);
        images->SetImageHeight(height);
        module->SetUnitImgLst(images);
        auto token = std::make_shared<CQuantityToken>();
        const auto index = static_cast<std::int16_t>(module->Tokens()->Count() + 1);
        token->Constructor("Q" + std::to_string(index), index, std::make_shared<const std::string>("Units"), "Stack",
                           "Q", width, height, left, top, regionWidth, regionHeight);
        module->Tokens()->AddItem(token);
        return token;
    }
};

} // namespace

TEST_F(QuantityTokenTest, SplitPutsTheNewUnitOneRegionRightAndUpKeptOnTheMap)
{
    struct Row {
        std::int32_t width, height, left, top, regionWidth, regionHeight;
        std::int32_t x, y;
        std::int32_t newX, newY;
    };
    const Row rows[] = {
        // The whole 40 x 30 picture answers the mouse on an 800-pixel map.
        {40, 30, -1, -1, -1, -1, 100, 50, 160, 35},
        // x is held at 760 and y at 0 before half a picture is added.
        {40, 30, -1, -1, -1, -1, 770, 10, 780, 15},
        // A smaller region: x is held so that the region ends at the map's edge.
        {40, 30, 5, 2, 20, 10, 790, 5, 795, 15},
        // Half of an odd picture is a real half; the sum rounds half to even.
        {25, 25, -1, -1, -1, -1, 100, 50, 138, 38},
        {25, 25, -1, -1, -1, -1, 101, 51, 138, 38},
        // Places from a game file at the ends of the range neither wrap nor overflow.
        {40, 30, -1, -1, -1, -1, std::numeric_limits<std::int32_t>::max(), std::numeric_limits<std::int32_t>::min(),
         780, 15},
    };
    for (const Row& row : rows) {
        const auto token = TokenOf(row.width, row.height, row.left, row.top, row.regionWidth, row.regionHeight);
        const auto unit = Put(token, "U" + token->Id(), row.x, row.y, "x4", "4");
        Screen().QueueCaption("Split Off &1");
        token->HandleRightClick(History(), unit);
        const auto placed = Map()->Units()->Item(Map()->Units()->Count());
        EXPECT_EQ(placed->x(), row.newX) << "from (" << row.x << ", " << row.y << ")";
        EXPECT_EQ(placed->y(), row.newY) << "from (" << row.x << ", " << row.y << ")";
    }
}

TEST_F(QuantityTokenTest, SplitOfAMovedUnitMarksBothAndIsOneEntry)
{
    const auto unit = Put(quantity, "U", 100, 50, "x5", "5", true);
    Screen().QueueCaption("Split Off &2 ");
    quantity->HandleRightClick(History(), unit);
    EXPECT_EQ(Units(), (std::vector<UnitView>{{100, 50, "x3", "3", true}, {160, 35, "x2", "2", true}}));
    EXPECT_EQ(Entries(), std::vector<std::string>{"Split Off 2"});
    EXPECT_EQ(game->Dirty(), 3); // one change per member
}

TEST_F(QuantityTokenTest, MergeLeavesTheSumOnTheTargetWithItsPlaceAndMark)
{
    Put(quantity, "T", 10, 20, "x100", "100", false);
    const auto source = Put(quantity, "S", 300, 200, "x150", "150", true);
    const auto target = Map()->UnitById("T");
    quantity->HandleMoveOnto(History(), source, target);
    EXPECT_EQ(Units(), (std::vector<UnitView>{{10, 20, "x250", "250", false}}));
    EXPECT_EQ(UnitIds(), std::vector<std::string>{"T"});
    EXPECT_EQ(Entries(), std::vector<std::string>{"Merge Units"});

    Undo();
    EXPECT_EQ(Units(), (std::vector<UnitView>{{10, 20, "x100", "100", false}, {300, 200, "x150", "150", true}}));
    EXPECT_EQ(game->Dirty(), 0);
    Redo();
    EXPECT_EQ(UnitIds(), std::vector<std::string>{"T"});
}

TEST_F(QuantityTokenTest, MergedCountsStopAtTheEndOfTheRange)
{
    const auto target = Put(quantity, "T", 10, 20, "x5", "5");
    const auto source = Put(quantity, "S", 30, 40, "huge", "99999999999");
    quantity->HandleMoveOnto(History(), source, target);
    EXPECT_EQ(target->Data(), "2147483647");
    EXPECT_EQ(target->Caption(), "x2147483647");
}

TEST_F(QuantityTokenTest, NothingMergesIntoItselfOrIntoAnotherToken)
{
    const auto unit = Put(quantity, "U", 10, 20, "x5", "5");
    const auto other = Put(TokenOf(40, 30, -1, -1, -1, -1), "O", 30, 40, "x3", "3");
    quantity->HandleMoveOnto(History(), unit, unit);
    quantity->HandleMoveOnto(History(), unit, other);
    EXPECT_EQ(Units(), (std::vector<UnitView>{{10, 20, "x5", "5", false}, {30, 40, "x3", "3", false}}));
    EXPECT_EQ(History().Actions().Count(), 0);
}
