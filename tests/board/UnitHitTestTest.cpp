// The unit under a point: click regions placed where the items are shown, edges included,
// the unit drawn on top (the last in map order) winning, and no hit where the view shows no
// item at all.
#include "board/CUnitHitTest.h"
#include "model/CUnit.h"
#include "model/ModelTestSupport.h"
#include "platform/mapview/MapView.h"
#include "platform/pictures/ImageList.h"
#include "tokens/CEmptyToken.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

std::shared_ptr<CEmptyToken> Token(const std::string& id, std::int32_t left, std::int32_t top, std::int32_t width,
                                   std::int32_t height)
{
    auto token = std::make_shared<CEmptyToken>();
    token->Constructor(id, 1, std::make_shared<const std::string>("Units"), id, id, 20, 10, left, top, width, height);
    return token;
}

class UnitHitTestTest : public testing::Test {
protected:
    UnitHitTestTest()
    {
        auto images = std::make_shared<ImageList>();
        images->SetImageWidth(20);
        images->SetImageHeight(10);
        view.SetImageList(images);
    }

    void Show(const std::shared_ptr<CUnit>& unit)
    {
        units.AddItem(unit);
        view.AddItem({unit->Id(), unit->Caption(), "", unit->x(), unit->y(), 0});
    }

    std::string HitAt(int x, int y, const std::string& skip = "") const
    {
        const auto unit = CUnitHitTest::HitTestUnit(view, units, x, y, skip);
        return unit ? unit->Id() : "none";
    }

    MapView view;
    CVector<CUnit> units;
};

TEST_F(UnitHitTestTest, RegionsHoldTheirEdgesAndTheUnitDrawnOnTopWins)
{
    // A: the region is the picture's top-left 10 x 6 pixels; its long label makes the
    // view report an item all along the region's right edge.
    Show(MakeUnit("A", Token("A", 0, 0, 10, 6), 100, 100, "a long label"));
    // B overlaps A and comes later in the map's list: it is drawn over A. A's own edges are
    // tried with B passed over.
    Show(MakeUnit("B", Token("B", 0, 0, 20, 10), 105, 103, "b"));
    // C: the region reaches 5 pixels beyond the picture on every side.
    Show(MakeUnit("C", Token("C", -5, -5, 30, 20), 200, 200));

    struct Row {
        int x;
        int y;
        const char* skip;
        const char* expected;
    };
    const std::vector<Row> rows = {
        {100, 100, "", "A"}, {110, 106, "B", "A"},   {111, 104, "B", "none"}, {110, 107, "B", "none"},
        {107, 104, "", "B"}, {110, 106, "", "B"},    {107, 104, "B", "A"},    {107, 104, "A", "B"},
        {125, 103, "", "B"}, {126, 104, "", "none"}, {200, 200, "", "C"},     {196, 205, "", "none"},
        {219, 209, "", "C"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(HitAt(row.x, row.y, row.skip), row.expected) << row.x << "," << row.y << " skip " << row.skip;
    }
}

TEST_F(UnitHitTestTest, TheRegionFollowsTheItemWhereverItIsShown)
{
    Show(MakeUnit("A", Token("A", 0, 0, 20, 10), 100, 100));
    view.MoveItem("A", 300, 50);
    EXPECT_EQ(HitAt(305, 55), "A");
    EXPECT_EQ(HitAt(105, 105), "none");
}

TEST_F(UnitHitTestTest, UnitsWithoutAnItemAreNotHit)
{
    units.AddItem(MakeUnit("HIDDEN", Token("H", 0, 0, 20, 10), 100, 100));
    Show(MakeUnit("SHOWN", Token("S", 0, 0, 20, 10), 100, 100));
    EXPECT_EQ(HitAt(105, 105), "SHOWN");
}

} // namespace
