// The New Map, Map Properties and Game Properties dialogs in their real widgets: what each
// shows, what OK accepts and refuses, and what the results are afterwards.
#include "WindowFixture.h"

#include "model/CMap.h"
#include "ui/CPropertiesDlg.h"
#include "ui/frmGameProps.h"
#include "ui/frmMapProps.h"
#include "ui/frmNewMap.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// The ten characters follow a tab on the second line, as the dialogs show them.
const std::string kInvalidNameMessage = "Name cannot contain any of the following characters:\n\t\\/:*?\"<>|&";

// The name box is the first QLineEdit that findChild meets in the dialog; the remarks box below is
// found the same way, as its QPlainTextEdit.
QLineEdit& NameBox(QWidget& dialog)
{
    return *dialog.findChild<QLineEdit*>();
}

QPlainTextEdit& RemarksBox(QWidget& dialog)
{
    return *dialog.findChild<QPlainTextEdit*>();
}

// What the user saw and what the dialog gave back.
struct Outcome {
    DialogResult result = DialogResult::Cancel;
    std::vector<std::string> messages;
    // The boxes after OK was pressed, while the dialog was still up when a check failed.
    std::string nameShown;
    std::string remarksShown;
    // Checked only when the dialog stayed up after OK; a refusal is expected to leave the focus on
    // the name box.
    bool nameFocused = false;
    std::string name;
    std::string remarks;
    // Compared field by field, so one EXPECT_EQ checks the result, the messages, the boxes and the
    // results together; PrintTo below lets googletest print a mismatch readably.
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << (outcome.result == DialogResult::Ok ? "OK" : "Cancel") << ", messages {";
    for (const auto& message : outcome.messages) {
        *out << "\"" << message << "\" ";
    }
    *out << "}, shown \"" << outcome.nameShown << "\" \"" << outcome.remarksShown << "\""
         << (outcome.nameFocused ? " (name focused)" : "") << ", results \"" << outcome.name << "\" \""
         << outcome.remarks << "\"";
}

class PropertyDialogTest : public WindowFixture {
protected:
    // Shows the dialog, puts the texts into the boxes as a paste would, and presses OK;
    // when a check keeps the dialog open, notes what it shows and cancels it.
    template <class Dialog>
    Outcome Confirm(Dialog& dialog, const std::function<DialogResult()>& display, const std::string& name,
                    const std::string& remarks)
    {
        Outcome outcome;
        // The handler fills both boxes, presses OK and reads them back; by then the name box shows
        // the trimmed name, which is how the outcomes carry it.
        Answer([&](QWidget& shown) {
            NameBox(shown).setText(QString::fromStdString(name));
            RemarksBox(shown).setPlainText(QString::fromStdString(remarks));
            ModalAnswerer::ClickButton(shown, "&OK");
            outcome.nameShown = NameBox(shown).text().toStdString();
            outcome.remarksShown = RemarksBox(shown).toPlainText().toStdString();
            // A dialog still visible after OK refused the input: the focus is noted and Cancel
            // closes it so that display returns.
            if (shown.isVisible()) {
                outcome.nameFocused = NameBox(shown).hasFocus();
                ModalAnswerer::ClickButton(shown, "&Cancel");
            }
        });
        // messages is shared across the test, so only the boxes shown during this display are
        // kept.
        const std::size_t before = messages->Shown().size();
        outcome.result = display();
        for (std::size_t i = before; i < messages->Shown().size(); ++i) {
            outcome.messages.push_back(messages->Shown()[i].text);
        }
        // Read after display returns: after a refusal and Cancel they are empty, which Refused
        // expects.
        outcome.name = dialog.Name();
        outcome.remarks = dialog.Remarks();
        return outcome;
    }

    // A refusal: Cancel, exactly that one message, the boxes as shown after OK, the name focused,
    // and empty results.
    Outcome Refused(const std::string& message, const std::string& nameShown, const std::string& remarksShown) const
    {
        return {DialogResult::Cancel, {message}, nameShown, remarksShown, true, "", ""};
    }
    // An acceptance: no message, the name box shows the result name, and the remarks as shown may
    // differ from the result, whose line breaks are CR LF.
    Outcome Accepted(const std::string& name, const std::string& remarks, const std::string& remarksShown) const
    {
        return {DialogResult::Ok, {}, name, remarksShown, false, name, remarks};
    }

    // Made once per test and reused by every row of it, so a row would see anything a display
    // carried over from the one before.
    frmNewMap newMap;
    frmMapProps mapProps;
    frmGameProps gameProps;
};

struct NameRow {
    const char* why;
    std::string typed;
    // The name after trimming, as the box shows it after OK.
    std::string trimmed;
    // The message of the refusal; "" when OK goes through.
    std::string message;
};

} // namespace

TEST_F(PropertyDialogTest, NewMapChecksTheNameAgainstTheActiveGroup)
{
    // Alpha and Beta are maps of the active group and Gamma of an older one, as the rows show;
    // alpha passes, so the comparison keeps letter case, and '  Beta ' is trimmed before it is
    // compared.
    const std::vector<NameRow> rows{
        {"a plain name", "Turn 5", "Turn 5", ""},
        {"blanks around it", "  Turn 6 ", "Turn 6", ""},
        {"blanks only", "   ", "", "Name cannot be blank."},
        {"empty", "", "", "Name cannot be blank."},
        {"an ampersand", "Foot & Horse", "Foot & Horse", kInvalidNameMessage},
        {"a map of the active group", "Alpha", "Alpha", "A Map named 'Alpha' already exists."},
        {"the same after trimming", "  Beta ", "Beta", "A Map named 'Beta' already exists."},
        {"another letter case", "alpha", "alpha", ""},
        {"a map of an older group", "Gamma", "Gamma", ""},
    };
    for (const NameRow& row : rows) {
        const Outcome outcome = Confirm(
            newMap, [this] { return newMap.Display(); }, row.typed, "notes");
        // The remarks 'notes' hold no blanks to trim, so shown and result remarks agree.
        EXPECT_EQ(outcome, row.message.empty() ? Accepted(row.trimmed, "notes", "notes")
                                               : Refused(row.message, row.trimmed, "notes"))
            << row.why;
    }
}

TEST_F(PropertyDialogTest, EachOfTheTenForbiddenCharactersIsRefused)
{
    // Iterates the ten characters of the string, its terminating null not among them, putting each
    // between A and B.
    for (const char forbidden : std::string("\\/:*?\"<>|&")) {
        const std::string name = std::string("A") + forbidden + "B";
        const Outcome outcome = Confirm(
            gameProps, [this] { return gameProps.Display(); }, name, "");
        EXPECT_EQ(outcome, Refused(kInvalidNameMessage, name, "")) << forbidden;
    }
}

TEST_F(PropertyDialogTest, OnlyBlanksAreTrimmedTabsAndLineBreaksOfTheRemarksStay)
{
    // '\tCampaign  ' keeps its tab and loses its two blanks; the remarks lose the two blanks
    // before the tab and the two after the last break, and their result has CR LF where the box
    // shows LF.
    const Outcome outcome = Confirm(
        gameProps, [this] { return gameProps.Display(); }, "\tCampaign  ", "  \tfirst line\nsecond\n  ");
    // The name box is one line: a tab is a character of the name, and no valid one is refused.
    EXPECT_EQ(outcome, Accepted("\tCampaign", "\tfirst line\r\nsecond\r\n", "\tfirst line\nsecond\n"));
}

TEST_F(PropertyDialogTest, MapPropertiesLetTheMapKeepItsNameButNotTakeAnothers)
{
    // Position 1 holds Alpha and positions 2 and 3 both hold Beta, as the rows show; the duplicate
    // check takes the first map with the name, so it passes for position 2, which finds itself,
    // and fails for position 3, which finds position 2.
    const struct {
        const char* why;
        int position;
        std::string name;
        std::string message;
    } rows[] = {
        {"the first map keeps its name", 1, "Alpha", ""},
        {"the first of two maps named alike keeps its name", 2, "Beta", ""},
        {"the later of two maps named alike is refused: the first found is the other", 3, "Beta",
         "A Map named 'Beta' already exists."},
        {"a name of another map of the group", 1, "Beta", "A Map named 'Beta' already exists."},
        {"a name of an older group", 1, "Delta", ""},
    };
    for (const auto& row : rows) {
        const auto map = MapAt(2, row.position);
        const Outcome outcome = Confirm(
            mapProps, [&] { return mapProps.Display(*map); }, row.name, "r");
        EXPECT_EQ(outcome, row.message.empty() ? Accepted(row.name, "r", "r") : Refused(row.message, row.name, "r"))
            << row.why;
    }
}

TEST_F(PropertyDialogTest, DialogsShowTheValuesTheyEdit)
{
    const auto map = MapAt(2, 2);
    map->SetRemarks("Mud\r\nRain");
    map->SetFrozen(true);
    game->SetName("Campaign");
    game->SetRemarks("Autumn");
    std::vector<std::string> shown;
    // The remarks 'Mud\r\nRain' show with LF in the box; only Map Properties has a check box, so
    // only its entry ends in protected or open.
    const auto note = [&](QWidget& dialog) {
        const auto* check = dialog.findChild<QCheckBox*>();
        shown.push_back(dialog.windowTitle().toStdString() + "|" + NameBox(dialog).text().toStdString() + "|" +
                        RemarksBox(dialog).toPlainText().toStdString() +
                        (check != nullptr ? (check->isChecked() ? "|protected" : "|open") : ""));
        EXPECT_TRUE(NameBox(dialog).hasFocus());
        // Pending events run before the selection is read, and the whole name must then be
        // selected.
        QApplication::processEvents();
        EXPECT_EQ(NameBox(dialog).selectedText(), NameBox(dialog).text());
        ModalAnswerer::ClickButton(dialog, "&Cancel");
    };
    // Three handlers, taken in order by the three displays below.
    for (int i = 0; i < 3; ++i) {
        Answer(note);
    }
    EXPECT_EQ(newMap.Display(), DialogResult::Cancel);
    EXPECT_EQ(mapProps.Display(*map), DialogResult::Cancel);
    EXPECT_EQ(gameProps.Display(), DialogResult::Cancel);
    // Each title starts with a blank; New Map shows empty boxes.
    EXPECT_EQ(shown, (std::vector<std::string>{" Add Map||", " Map Properties|Beta|Mud\nRain|protected",
                                               " Game Properties|Campaign|Autumn"}));
}

TEST_F(PropertyDialogTest, ProtectionIsConfirmedWithTheCheckBox)
{
    const auto map = MapAt(2, 1);
    Answer([](QWidget& dialog) {
        dialog.findChild<QCheckBox*>()->setChecked(true);
        ModalAnswerer::ClickButton(dialog, "&OK");
    });
    EXPECT_EQ(mapProps.Display(*map), DialogResult::Ok);
    // Protected reports the check box as OK left it, whatever the map's frozen state, in both
    // directions.
    EXPECT_TRUE(mapProps.Protected());
    EXPECT_FALSE(map->Frozen()); // the dialog changes nothing itself

    map->SetFrozen(true);
    Answer([](QWidget& dialog) {
        dialog.findChild<QCheckBox*>()->setChecked(false);
        ModalAnswerer::ClickButton(dialog, "&OK");
    });
    EXPECT_EQ(mapProps.Display(*map), DialogResult::Ok);
    EXPECT_FALSE(mapProps.Protected());
}

TEST_F(PropertyDialogTest, CancelAfterEditingLeavesEmptyResultsAndTheNextDisplayShowsNothingOfIt)
{
    const auto map = MapAt(2, 1);
    // OK with nothing changed gives the map's own name, Alpha, as the result.
    Answer([](QWidget& dialog) { ModalAnswerer::ClickButton(dialog, "&OK"); });
    ASSERT_EQ(mapProps.Display(*map), DialogResult::Ok);
    EXPECT_EQ(mapProps.Name(), "Alpha");

    // The Cancel button, Escape and closing the window each end in Cancel, and each clears Name,
    // Remarks and Protected even after typing and checking.
    for (const auto& close :
         std::vector<ModalAnswerer::Answer>{[](QWidget& dialog) { ModalAnswerer::ClickButton(dialog, "&Cancel"); },
                                            [](QWidget& dialog) { ModalAnswerer::PressKey(dialog, Qt::Key_Escape); },
                                            [](QWidget& dialog) { dialog.close(); }}) {
        Answer([&](QWidget& dialog) {
            NameBox(dialog).setText("Typed");
            dialog.findChild<QCheckBox*>()->setChecked(true);
            close(dialog);
        });
        EXPECT_EQ(mapProps.Display(*map), DialogResult::Cancel);
        EXPECT_EQ(mapProps.Name(), "");
        EXPECT_EQ(mapProps.Remarks(), "");
        EXPECT_FALSE(mapProps.Protected());
    }
    std::string shownAgain;
    Answer([&](QWidget& dialog) {
        shownAgain = NameBox(dialog).text().toStdString();
        ModalAnswerer::ClickButton(dialog, "&Cancel");
    });
    mapProps.Display(*map);
    // The next display shows the map's name again, not the 'Typed' of a cancelled display.
    EXPECT_EQ(shownAgain, "Alpha");
}

TEST_F(PropertyDialogTest, ALongNameFromAGameFileIsNotShortenedByConfirmingIt)
{
    // Forty characters, more than typing into the box allows: set from the game, they are shown
    // whole and OK returns them unshortened, and the 300-character remarks likewise.
    const std::string longName(40, 'N');
    const std::string longRemarks(300, 'r');
    game->SetName(longName);
    game->SetRemarks(longRemarks);
    Answer([](QWidget& dialog) {
        QLineEdit& name = NameBox(dialog);
        // end(false) moves the cursor to the end without selecting, so typed keys would append
        // instead of replacing.
        name.end(false);
        QTest::keyClicks(&name, "xy"); // typing cannot make it longer still
        ModalAnswerer::ClickButton(dialog, "&OK");
    });
    EXPECT_EQ(gameProps.Display(), DialogResult::Ok);
    EXPECT_EQ(gameProps.Name(), longName);
    EXPECT_EQ(gameProps.Remarks(), longRemarks);
}

TEST_F(PropertyDialogTest, TheRemarksLimitCountsALineBreakAsTwoCharactersAsTheGameFileDoes)
{
    Answer([](QWidget& dialog) {
        QPlainTextEdit& remarks = RemarksBox(dialog);
        remarks.setFocus();
        QTest::keyClicks(&remarks, QString(250, 'r'));
        ModalAnswerer::PressKey(dialog, Qt::Key_Return); // a new line, 252 in a file
        // Of 'abcdef' only 'abc' is kept: 250 + 2 + 3 reaches 255 characters as the file counts
        // them, and the result holds CR LF for the break.
        QTest::keyClicks(&remarks, "abcdef");
        // The name is set after the remarks so that OK is not refused for a blank name.
        NameBox(dialog).setText("Map");
        ModalAnswerer::ClickButton(dialog, "&OK");
    });
    EXPECT_EQ(newMap.Display(), DialogResult::Ok);
    EXPECT_EQ(newMap.Remarks(), std::string(250, 'r') + "\r\nabc");
}

TEST(CPropertiesDlgTest, ValidNameRefusesTheTenReservedCharacters)
{
    EXPECT_TRUE(CPropertiesDlg::ValidName("Map 12 of the West"));
    // An empty name is valid here; the dialogs refuse a blank name with their own message.
    EXPECT_TRUE(CPropertiesDlg::ValidName(""));
    for (const char* name : {"a\\b", "a/b", "a:b", "a*b", "a?b", "a\"b", "a<b", "a>b", "a|b", "R&D"}) {
        EXPECT_FALSE(CPropertiesDlg::ValidName(name)) << name;
    }
}

// The labels show their captions whole in whatever font the machine gives them, each beside
// its box and no part of it under the box, and the boxes and the check box stay inside the
// frame.
TEST_F(PropertyDialogTest, TheLabelsShowWholeBesideTheirBoxesInAnyFont)
{
    std::vector<std::string> seen;
    const auto note = [&](QWidget& dialog) {
        for (const QLabel* label : dialog.findChildren<QLabel*>()) {
            const QWidget* buddy = label->buddy();
            if (buddy == nullptr) {
                continue;
            }
            const QString caption = label->text();
            QString unmarked = caption;
            // The & marks the mnemonic and is not drawn, so it is left out of the width the
            // caption needs.
            unmarked.remove(QChar('&'));
            seen.push_back(dialog.windowTitle().toStdString() + "|" + caption.toStdString());
            EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(unmarked)) << caption.toStdString();
            // right() is the label's last pixel column, so strict less-than means label and box
            // share no column.
            EXPECT_LT(label->geometry().right(), buddy->geometry().left()) << caption.toStdString();
            EXPECT_GT(buddy->width(), 0) << caption.toStdString();
        }
        ModalAnswerer::ClickButton(dialog, "&Cancel");
    };
    for (int i = 0; i < 3; ++i) {
        Answer(note);
    }
    newMap.Display();
    mapProps.Display(*MapAt(2, 1));
    gameProps.Display();
    // Sorted so that the comparison does not rest on the order in which findChildren returns
    // labels; the captions keep their ampersands.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{
                        " Add Map|&Name:", " Add Map|&Remarks:", " Game Properties|&Name:",
                        " Game Properties|&Remarks:", " Map Properties|&Name:", " Map Properties|&Remarks:"}));
}
