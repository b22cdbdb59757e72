// The Save and Open wrappers over the scripted dialog service: what they ask the dialog
// and how they split the choice.
#include "core/CControlHost.h"
#include "gamefiles/COpenFileDlg.h"
#include "gamefiles/CSaveFileDlg.h"
#include "platform/dialogs/ScriptedFileDialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture that fetches the "dlgCommon" control from its CControlHost as a scripted dialog, so that
// tests can queue answers and inspect every request shown.
class FileDlgTest : public testing::Test {
protected:
    // The dialog the control host hands out is the installed (scripted) service.
    std::shared_ptr<ScriptedFileDialog> Dialog() const
    {
        // dynamic_pointer_cast yields null when the control is not a ScriptedFileDialog, which the
        // first test asserts against.
        return std::dynamic_pointer_cast<ScriptedFileDialog>(controls_.GetControlAs<FileDialog>("dlgCommon"));
    }
    // The back of Shown() is the request made by the most recent Display.
    const FileDialogRequest& LastRequest() const { return Dialog()->Shown().back(); }

    // One host per test, shared by the Save and Open wrappers, so both reach the same scripted
    // dialog.
    CControlHost controls_;
};

// The filter, the key passed as Display's second argument, and the 1-based filter index each
// wrapper is expected to request.
struct KeyRow {
    std::string filter;
    std::string key;
    int saveIndex;
    int openIndex;
};

} // namespace

TEST_F(FileDlgTest, KeyPreselectsTheMatchingEntryWithoutRegardToCase)
{
    ASSERT_NE(Dialog(), nullptr);
    // In these rows Save matches a bare extension such as "VXE" to entry 2, and Open matches a
    // whole pattern such as "*.VXE". A key that matches nothing, an empty key or an empty filter
    // selects entry 1.
    const std::vector<KeyRow> rows = {
        {"Games|*.qxf|Vornholt|*.vxe", "VXE", 2, 1},
        {"Games|*.qxf|Vornholt|*.vxe", "kmf", 1, 1},
        {"Games|*.qxf|Vornholt|*.vxe", "", 1, 1},
        {"Games|*.qxf;*.wbf|Vornholt|*.vxe", "*.qxf;*.wbf", 1, 1},
        {"Games|*.qxf;*.wbf|Vornholt|*.vxe", "*.VXE", 1, 2},
        {"", "qxf", 1, 1},
    };
    CSaveFileDlg save(controls_);
    COpenFileDlg open(controls_);
    for (const KeyRow& row : rows) {
        save.Display(row.filter, row.key, "", "");
        EXPECT_EQ(LastRequest().filterIndex, row.saveIndex) << row.filter << " / " << row.key;
        EXPECT_EQ(LastRequest().kind, FileDialogRequest::Kind::Save);
        open.Display(row.filter, row.key, "", "");
        EXPECT_EQ(LastRequest().filterIndex, row.openIndex) << row.filter << " / " << row.key;
        EXPECT_EQ(LastRequest().kind, FileDialogRequest::Kind::Open);
    }
}

// Display passes its arguments through as given and leaves the title empty. Open sends an empty
// default extension even when given a key.
TEST_F(FileDlgTest, EveryDisplaySetsUpTheWholeDialog)
{
    CSaveFileDlg save(controls_);
    save.Display("Zentavo Game Files  (*.qxf)|*.qxf", "qxf", "/games/", "Turn 12");
    EXPECT_EQ(LastRequest().filter, "Zentavo Game Files  (*.qxf)|*.qxf");
    EXPECT_EQ(LastRequest().defaultExtension, "qxf");
    EXPECT_EQ(LastRequest().initialDir, "/games/");
    EXPECT_EQ(LastRequest().fileName, "Turn 12");
    EXPECT_EQ(LastRequest().title, "");
    COpenFileDlg open(controls_);
    open.Display("Maps|*.qxf;*.wbf", "*.qxf;*.wbf", "/maps/", "");
    EXPECT_EQ(LastRequest().defaultExtension, "");
    EXPECT_EQ(LastRequest().initialDir, "/maps/");
}

TEST_F(FileDlgTest, ChoiceIsSplitAtTheLastDotAndKeptAsChosen)
{
    struct ChoiceRow {
        std::string path;
        std::string dir;
        std::string file;
        std::string ext;
        std::string kept;
    };
    // The file is what lies between the last slash and the last dot, and the extension comes after
    // that dot, lower-cased. "campaign.v2.Kmf" gives "campaign.v2" and "kmf". SelPath keeps the
    // path exactly as chosen, and a name without a dot has an empty extension.
    const std::vector<ChoiceRow> rows = {
        {"/games/Turn 12.QXF", "/games/", "Turn 12", "qxf", "/games/Turn 12.QXF"},
        {"/games/campaign.v2.Kmf", "/games/", "campaign.v2", "kmf", "/games/campaign.v2.Kmf"},
        {"/games/a.b", "/games/", "a", "b", "/games/a.b"},
        {"/games/game.save", "/games/", "game", "save", "/games/game.save"},
        {"/games/NoDot", "/games/", "NoDot", "", "/games/NoDot"},
    };
    COpenFileDlg open(controls_);
    for (const ChoiceRow& row : rows) {
        // A queued path is the dialog's next answer, for which Display returns 1.
        Dialog()->QueueAnswer(FileDialogAnswer{row.path, 1});
        ASSERT_EQ(open.Display("All|*.*", "", "", ""), 1);
        EXPECT_EQ(open.SelDir(), row.dir) << row.path;
        EXPECT_EQ(open.SelFile(), row.file) << row.path;
        EXPECT_EQ(open.SelExt(), row.ext) << row.path;
        EXPECT_EQ(open.SelPath(), row.kept) << row.path;
    }
}

// A chosen name without an extension gets "." plus the key. A name with its own extension, even
// one other than the key, is kept as is, and the dot in "games.old" does not count.
TEST_F(FileDlgTest, SaveAddsTheKeyToANameWithoutExtension)
{
    CSaveFileDlg save(controls_);
    Dialog()->QueueAnswer(FileDialogAnswer{"/games/Turn 12", 1});
    ASSERT_EQ(save.Display("Games|*.qxf", "qxf", "", ""), 1);
    EXPECT_EQ(save.SelPath(), "/games/Turn 12.qxf");
    EXPECT_EQ(save.SelFile(), "Turn 12");
    EXPECT_EQ(save.SelExt(), "qxf");
    Dialog()->QueueAnswer(FileDialogAnswer{"/games.old/Turn 13.Wbf", 1});
    ASSERT_EQ(save.Display("Games|*.qxf", "qxf", "", ""), 1);
    EXPECT_EQ(save.SelPath(), "/games.old/Turn 13.Wbf");
}

TEST_F(FileDlgTest, CancelLeavesTheSelectionEmptyAfterAnEarlierChoice)
{
    CSaveFileDlg save(controls_);
    Dialog()->QueueAnswer(FileDialogAnswer{"/games/Turn 12.qxf", 1});
    ASSERT_EQ(save.Display("Games|*.qxf", "qxf", "", ""), 1);
    // An empty answer cancels: Display returns 2 and clears all four selections left by the
    // earlier choice.
    Dialog()->QueueAnswer(std::nullopt);
    EXPECT_EQ(save.Display("Games|*.qxf", "qxf", "", ""), 2);
    EXPECT_EQ(save.SelDir(), "");
    EXPECT_EQ(save.SelFile(), "");
    EXPECT_EQ(save.SelExt(), "");
    EXPECT_EQ(save.SelPath(), "");
}
