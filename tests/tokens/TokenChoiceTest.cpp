// What each command of the right-click menus builds: the context word behind its caption,
// one history entry with its caption, the units it leaves, and Undo and Redo through the
// real history.
#include "TokenTest.h"

#include "actions/CActionMgr.h"
#include "tokens/CEmptyToken.h"
#include "tokens/CNumericToken.h"
#include "tokens/CQuantityToken.h"
#include "tokens/CTextToken.h"

namespace {

struct ChoiceRow {
    std::string name;
    std::string kind; // a token's id
    std::string caption;
    std::string data;
    std::string choice;
    std::string context;
    std::string entry;
    std::vector<UnitView> after;
};

// The test's name shows the row, not its bytes (which hold addresses that change each run).
void PrintTo(const ChoiceRow& row, std::ostream* out)
{
    *out << row.name;
}

// Every unit starts at (100, 50), marked moved; the dialogs answer 7 (value, or 0 for the
// numeric kind), 3 (split) and "Guns" with "Two batteries" (text).
class TokenChoiceTest : public TokenTest, public testing::WithParamInterface<ChoiceRow> {};

std::vector<ChoiceRow> Rows()
{
    auto unit = [&](const std::string& caption, const std::string& data, bool isMoved = true) {
        return UnitView{100, 50, caption, data, isMoved};
    };
    // The new unit of a split: one region right and one up, shifted by half a picture.
    auto split = [](const std::string& caption, const std::string& data) {
        return UnitView{160, 35, caption, data, true};
    };
    return {
        // clang-format off
        {"QuantityEdit", "INF", "x12", "12", "&Edit", "EDIT", "Edit Unit", {unit("x7", "7")}},
        {"QuantityAdd", "INF", "x12", "12", "&Add 1", "ADD_1", "Edit Unit", {unit("x13", "13")}},
        {"QuantitySubtract", "INF", "x12", "12", "&Subtract 1", "SUB_1", "Edit Unit", {unit("x11", "11")}},
        {"QuantitySplit1", "INF", "x12", "12", "Split Off &1", "SPLIT_1", "Split Off 1",
         {unit("x11", "11"), split("x1", "1")}},
        {"QuantitySplit2", "INF", "x12", "12", "Split Off &2 ", "SPLIT_2", "Split Off 2",
         {unit("x10", "10"), split("x2", "2")}},
        {"QuantitySplit5", "INF", "x12", "12", "Split Off &5", "SPLIT_5", "Split Off 5",
         {unit("x7", "7"), split("x5", "5")}},
        {"QuantitySplit10", "INF", "x12", "12", "Split Off 1&0", "SPLIT_10", "Split Off 10",
         {unit("x2", "2"), split("x10", "10")}},
        {"QuantityCustomSplit", "INF", "x12", "12", "&Custom Split", "SPLIT_x", "Split Off 3",
         {unit("x9", "9"), split("x3", "3")}},
        {"QuantityDelete", "INF", "x12", "12", "&Delete", "DELETE", "Delete Unit", {}},
        {"QuantityToggleMoved", "INF", "twelve", "12", "Toggle &Moved", "MOVED", "Edit Unit",
         {unit("twelve", "12", false)}},
        {"QuantitySplitOfAReadCount", "INF", "x5", "5.5 pieces", "Split Off &2 ", "SPLIT_2", "Split Off 2",
         {unit("x4", "4"), split("x2", "2")}},
        {"NumericEdit", "STR", "x7", "7", "&Edit", "EDIT", "Edit Unit", {unit("x0", "0")}},
        {"NumericAdd", "STR", "x7", "7", "&Add 1", "ADD_1", "Edit Unit", {unit("x8", "8")}},
        {"NumericSubtract", "STR", "x7", "7", "&Subtract 1", "SUB_1", "Edit Unit", {unit("x6", "6")}},
        {"NumericDelete", "STR", "x7", "7", "&Delete", "DELETE", "Delete Unit", {}},
        {"TextEdit", "NOTE", "HQ", "", "&Edit", "EDIT", "Edit Unit", {unit("Guns  \xC2\xB6", "Two batteries")}},
        {"TextDelete", "NOTE", "HQ", "", "&Delete", "DELETE", "Delete Unit", {}},
        {"ImageDelete", "MARK", "", "", "&Delete", "DELETE", "Delete Unit", {}},
        // clang-format on
    };
}

} // namespace

TEST_P(TokenChoiceTest, ChoiceBuildsOneEntryThatUndoesAndRedoes)
{
    const ChoiceRow& row = GetParam();
    const auto token = game->TokenById(row.kind);
    ASSERT_NE(token, nullptr);
    const auto unit = Put(token, "U", 100, 50, row.caption, row.data, true);
    const auto before = Units();
    numDialog->QueueOk(row.kind == "STR" ? 0 : 7);
    splitDialog->QueueOk(3);
    textDialog->QueueOk("Guns", "Two batteries");
    Screen().QueueCaption(row.choice);

    token->HandleRightClick(History(), unit);
    EXPECT_EQ(mainMdi->PopupMenu()->SelectedItemContext(), row.context);
    EXPECT_EQ(Entries(), std::vector<std::string>{row.entry});
    EXPECT_EQ(Units(), row.after);
    EXPECT_GT(game->Dirty(), 0);
    const auto ids = UnitIds();

    Undo();
    EXPECT_EQ(Units(), before);
    EXPECT_EQ(UnitIds(), std::vector<std::string>{"U"});
    EXPECT_EQ(game->Dirty(), 0);

    Redo();
    EXPECT_EQ(Units(), row.after);
    EXPECT_EQ(UnitIds(), ids);
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, TokenChoiceTest, testing::ValuesIn(Rows()),
                         [](const testing::TestParamInfo<ChoiceRow>& row) { return row.param.name; });
