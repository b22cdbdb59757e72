// The right-click menu of each token kind: which commands it offers for which count, and
// that a menu closed without a choice changes nothing.
#include "TokenTest.h"

#include "actions/CActionMgr.h"
#include "core/CDebug.h"
#include "tokens/CArrowToken.h"
#include "tokens/CEmptyToken.h"
#include "tokens/CNumericToken.h"
#include "tokens/CQuantityToken.h"
#include "tokens/CTextToken.h"

namespace {

using Captions = std::vector<std::string>;

// A unit's data string and the menu captions expected for it.
struct MenuRow {
    std::string data;
    Captions menu;
};

// Adds MenuFor, which places a fresh unit for each menu it shows.
class TokenMenuTest : public TokenTest {
protected:
    // The menu shown for a unit of the token with the data, closed without a choice.
    Captions MenuFor(const std::shared_ptr<IToken>& token, const std::string& data)
    {
        // The counter gives each unit a new id ("U1", "U2", ...) because one test calls this many
        // times and every call adds a unit to the map.
        const auto unit = Put(token, "U" + std::to_string(++units_), 100, 50, "", data);
        token->HandleRightClick(unit);
        // The screen records each menu it shows, so the last entry is the menu just opened.
        return Screen().Shown().back();
    }

private:
    int units_ = 0;
};

// The quantity menu for a count: the splits that leave at least one piece behind.
const Captions kQuantityOf1 = {"&Edit", "-", "&Add 1", "-", "&Delete", "-", "Toggle &Moved"};
// From a count of 2, Subtract 1 appears along with Split Off 1 and Custom Split.
const Captions kQuantityOf2 = {"&Edit", "-",       "&Add 1", "&Subtract 1",  "-", "Split Off &1", "&Custom Split",
                               "-",     "&Delete", "-",      "Toggle &Moved"};
// The Split Off 2 caption ends in a blank, and captions are compared exactly.
const Captions kQuantityOf3 = {
    "&Edit", "-",       "&Add 1", "&Subtract 1",  "-", "Split Off &1", "Split Off &2 ", "&Custom Split",
    "-",     "&Delete", "-",      "Toggle &Moved"};
// Split Off 5 needs a count of 6, so a count of 5 still gets the count-of-3 menu: splitting 5 from
// 5 would leave nothing.
const Captions kQuantityOf6 = {
    "&Edit", "-",       "&Add 1", "&Subtract 1",  "-", "Split Off &1", "Split Off &2 ", "Split Off &5", "&Custom Split",
    "-",     "&Delete", "-",      "Toggle &Moved"};
// From 11 on, Split Off 10 is offered as well.
const Captions kQuantityOf11 = {"&Edit",
                                "-",
                                "&Add 1",
                                "&Subtract 1",
                                "-",
                                "Split Off &1",
                                "Split Off &2 ",
                                "Split Off &5",
                                "Split Off 1&0",
                                "&Custom Split",
                                "-",
                                "&Delete",
                                "-",
                                "Toggle &Moved"};
// From 200 on there is nothing to add.
const Captions kQuantityOf200 = {
    "&Edit",         "-", "&Subtract 1", "-", "Split Off &1", "Split Off &2 ", "Split Off &5", "Split Off 1&0",
    "&Custom Split", "-", "&Delete",     "-", "Toggle &Moved"};

} // namespace

TEST_F(TokenMenuTest, QuantityMenuOffersWhatTheCountAllows)
{
    // Worked cases: "2.5" rounds to the even 2; "3.5" rounds to 4, which is below 6 and so gets
    // the count-of-3 menu; "-4", "0", "" and "stack" all get the count-of-1 menu, with Add and no
    // Subtract.
    const MenuRow rows[] = {
        {"1", kQuantityOf1},
        {"2", kQuantityOf2},
        {"3", kQuantityOf3},
        {"5", kQuantityOf3},
        {"6", kQuantityOf6},
        {"10", kQuantityOf6},
        {"11", kQuantityOf11},
        {"199", kQuantityOf11},
        {"200", kQuantityOf200},
        // Data from a game file: its leading number, rounded half to even, else 0.
        {"250", kQuantityOf200},
        {"0", kQuantityOf1},
        {"", kQuantityOf1},
        {"stack", kQuantityOf1},
        {"2.5", kQuantityOf2},
        {"3.5", kQuantityOf3},
        {" 6 pieces", kQuantityOf6},
        {"99999999999", kQuantityOf200},
        {"-4", kQuantityOf1},
    };
    for (const MenuRow& row : rows) {
        EXPECT_EQ(MenuFor(quantity, row.data), row.menu) << "Data \"" << row.data << "\"";
    }
}

// A numeric value offers Subtract 1 only from 1 on and Add 1 only below 200; there is no split or
// moved mark. "0.5" rounds to 0 and "1.5" to 2, as in the quantity rows.
TEST_F(TokenMenuTest, NumericMenuOffersWhatTheValueAllows)
{
    const Captions atZero = {"&Edit", "-", "&Add 1", "-", "&Delete"};
    const Captions between = {"&Edit", "-", "&Add 1", "&Subtract 1", "-", "&Delete"};
    const Captions atTop = {"&Edit", "-", "&Subtract 1", "-", "&Delete"};
    const MenuRow rows[] = {
        {"0", atZero},   {"1", between},   {"199", between}, {"200", atTop}, {"201", atTop},
        {"0.5", atZero}, {"1.5", between}, {"", atZero},     {"-3", atZero},
    };
    for (const MenuRow& row : rows) {
        EXPECT_EQ(MenuFor(numeric, row.data), row.menu) << "Data \"" << row.data << "\"";
    }
}

TEST_F(TokenMenuTest, TextImageAndArrowMenusAreFixed)
{
    // The text menu is the same whatever the data holds.
    EXPECT_EQ(MenuFor(text, "extended"), (Captions{"&Edit", "-", "&Delete"}));
    EXPECT_EQ(MenuFor(image, ""), Captions{"&Delete"});
    EXPECT_EQ(MenuFor(arrow, ""), Captions{"&Delete"});
}

TEST_F(TokenMenuTest, MenuClosedWithoutAChoiceChangesNothing)
{
    const std::shared_ptr<IToken> tokens[] = {quantity, image, numeric, text, arrow};
    for (const auto& token : tokens) {
        const auto unit = Put(token, "U" + token->Id(), 100, 50, "x5", "5", true);
        const auto before = Units();
        // Answers the menu with item 0; the test expects that answer to change no unit and record
        // no entry.
        Screen().QueueItem(0);
        token->HandleRightClick(unit);
        EXPECT_EQ(Units(), before) << token->Class();
    }
    EXPECT_EQ(History().Actions().Count(), 0);
    EXPECT_EQ(game->Dirty(), 0);
}

// With tracing on, the right-click writes an entry line, a line for showing the menu and an exit
// line, each one tab deeper than the debug header and ending in CR LF.
TEST_F(TokenMenuTest, QuantityMenuIsTracedAroundShowing)
{
    GetApp()->Trace()->SetEnabled(true);
    MenuFor(quantity, "3");
    // The trace is read back from the file the trace writes to.
    const std::string trace = TempDir::ReadFile(GetApp()->Trace()->FilePath());
    EXPECT_EQ(trace, "[Debug Enabled]\r\n"
                     "\t[Enter Method] CQuantityToken.IToken_HandleRightClick >>>\r\n"
                     "\t\tShowing Menu\r\n"
                     "\t<<<[Exit Method]\r\n");
}
