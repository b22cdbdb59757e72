// The dialogs behind the edit commands: what they are asked, what a cancelled one leaves,
// and how the text dialog's extended-text marker comes and goes.
#include "TokenTest.h"

#include "actions/CActionMgr.h"
#include "tokens/CExtendedTextMarker.h"
#include "tokens/CNumericToken.h"
#include "tokens/CQuantityToken.h"
#include "tokens/CTextToken.h"

namespace {

using TokenDialogTest = TokenTest;

// A text unit with an extended text shows its label followed by this suffix; the tests build
// expected captions by appending it.
const std::string kMarker = "  \xC2\xB6"; // two blanks and the pilcrow

} // namespace

// Each shown record pairs the unit's id with the range the value dialog was given: from 1 for a
// quantity and from 0 for a numeric value, up to 200 for both.
TEST_F(TokenDialogTest, ValueDialogsOfferTheKindsRange)
{
    const auto stack = Put(quantity, "Q", 10, 20, "x7", "7");
    const auto value = Put(numeric, "N", 10, 20, "x7", "7");
    // The menus take the queued captions in order, so the first Edit goes to the quantity's menu
    // and the second to the numeric one's.
    Screen().QueueCaption("&Edit");
    Screen().QueueCaption("&Edit");
    quantity->HandleRightClick(History(), stack);
    numeric->HandleRightClick(History(), value);
    EXPECT_EQ(numDialog->shown, (std::vector<ScriptedEditUnitNumDlg::Shown>{{"Q", 1, 200}, {"N", 0, 200}}));

    Screen().QueueCaption("&Custom Split");
    quantity->HandleRightClick(History(), stack);
    // The split dialog records only the id of the unit it was shown for.
    EXPECT_EQ(splitDialog->shownUnitIds, std::vector<std::string>{"Q"});
}

// No answer is queued on any dialog, so each dialog shown ends as cancelled; the shown counts
// prove the dialogs were reached, so the unchanged units come from the cancel and not from a menu
// that never ran.
TEST_F(TokenDialogTest, CancelledDialogsChangeNothing)
{
    const auto stack = Put(quantity, "Q", 10, 20, "x7", "7");
    const auto value = Put(numeric, "N", 30, 40, "x7", "7");
    const auto note = Put(text, "T", 50, 60, "HQ", "");
    const auto before = Units();
    for (const std::string choice : {"&Edit", "&Custom Split"}) {
        Screen().QueueCaption(choice);
        quantity->HandleRightClick(History(), stack);
    }
    Screen().QueueCaption("&Edit");
    numeric->HandleRightClick(History(), value);
    Screen().QueueCaption("&Edit");
    text->HandleRightClick(History(), note);
    // Two value dialogs: one from the quantity's Edit and one from the numeric unit's Edit.
    EXPECT_EQ(numDialog->shown.size(), 2u);
    EXPECT_EQ(splitDialog->shownUnitIds.size(), 1u);
    EXPECT_EQ(textDialog->shown.size(), 1u);
    EXPECT_EQ(Units(), before);
    // A cancel records no history entry and leaves the game's dirty count at 0.
    EXPECT_EQ(History().Actions().Count(), 0);
    EXPECT_EQ(game->Dirty(), 0);
}

TEST_F(TokenDialogTest, TextEditAddsTheMarkerOnlyWithAnExtendedText)
{
    // The unit starts marked moved, and neither edit changes that mark.
    const auto note = Put(text, "T", 50, 60, "HQ", "", true);
    textDialog->QueueOk("Guns", "");
    Screen().QueueCaption("&Edit");
    text->HandleRightClick(History(), note);
    // With an empty extended text the caption is the bare label.
    EXPECT_EQ(Units(), (std::vector<UnitView>{{50, 60, "Guns", "", true}}));

    textDialog->QueueOk("Guns", "Two batteries");
    Screen().QueueCaption("&Edit");
    text->HandleRightClick(History(), note);
    EXPECT_EQ(Units(), (std::vector<UnitView>{{50, 60, "Guns" + kMarker, "Two batteries", true}}));
    // Repeated edits of one unit are one entry.
    EXPECT_EQ(Entries(), std::vector<std::string>{"Edit Unit"});
}

// The dialog is shown the label with the marker taken off; if it got the full caption, saving
// would append a second marker.
TEST_F(TokenDialogTest, EditingAgainShowsTheLabelWithoutTheMarkerSoItIsNotDoubled)
{
    const auto note = Put(text, "T", 50, 60, "Guns" + kMarker, "Two batteries");
    textDialog->QueueOk("Guns", "Three batteries");
    Screen().QueueCaption("&Edit");
    text->HandleRightClick(History(), note);
    EXPECT_EQ(textDialog->shown, (std::vector<ScriptedEditUnitTextDlg::Texts>{{"Guns", "Two batteries"}}));
    // The new extended text is not empty, so the caption keeps exactly one marker.
    EXPECT_EQ(note->Caption(), "Guns" + kMarker);
    EXPECT_EQ(note->Data(), "Three batteries");
}

// Label strips the marker only when the extended text is not empty and the caption ends with the
// whole marker; Caption appends it only when the extended text is not empty.
TEST(ExtendedTextMarker, TakesOffOnlyAMarkerThatIsThere)
{
    struct Row {
        std::string caption;
        std::string extended;
        std::string label;
    };
    // The short and empty captions check that a caption shorter than the marker is returned whole;
    // the bare marker becomes an empty label; and two blanks without the pilcrow are kept.
    const Row rows[] = {
        {"Guns" + kMarker, "Two batteries", "Guns"},
        // A caption from a game file without the marker loses nothing.
        {"Guns", "Two batteries", "Guns"},
        {"ab", "x", "ab"},
        {"", "x", ""},
        {kMarker, "x", ""},
        // Without an extended text the caption is the label, whatever its end.
        {"Guns" + kMarker, "", "Guns" + kMarker},
        {"Guns  ", "x", "Guns  "},
    };
    for (const Row& row : rows) {
        // The caption is streamed with a failure so the failing row can be told apart.
        EXPECT_EQ(CExtendedTextMarker::Label(row.caption, row.extended), row.label) << row.caption;
    }
    EXPECT_EQ(CExtendedTextMarker::Caption("Guns", ""), "Guns");
    EXPECT_EQ(CExtendedTextMarker::Caption("Guns", "Two batteries"), "Guns" + kMarker);
}
