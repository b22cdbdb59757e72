// The numeric unit dialog, the split dialog and the text unit dialog in their real widgets:
// what each shows of a unit, what it takes, and what it gives back.
#include "WindowFixture.h"

#include "model/CUnit.h"
#include "model/IToken.h"
#include "platform/controls/UImageBox.h"
#include "platform/pictures/ImageList.h"
#include "platform/pictures/Picture.h"
#include "ui/frmEditNumUnit.h"
#include "ui/frmEditTextUnit.h"
#include "ui/frmSplitUnit.h"

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

// The text dialog takes this ending off a caption when showing its label and adds it back when an
// extended text is kept.
const std::string kMarker = "  \xC2\xB6"; // two blanks and the pilcrow

QComboBox& Values(QWidget& dialog)
{
    // Takes the first combo box found; each dialog under test has a single value list.
    return *dialog.findChild<QComboBox*>();
}

// The read-only box of the previous value (the list's own text field is not read-only).
QLineEdit& OldValue(QWidget& dialog)
{
    // The combo box's editable text field is itself a QLineEdit child, so only the read-only flag
    // tells the previous-value box apart.
    for (auto* box : dialog.findChildren<QLineEdit*>()) {
        if (box->isReadOnly()) {
            return *box;
        }
    }
    // Throwing makes the calling check fail instead of dereferencing a missing box.
    throw std::runtime_error("no read-only box");
}

std::vector<std::string> Entries(QComboBox& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.count(); ++i) {
        entries.push_back(list.itemText(i).toStdString());
    }
    return entries;
}

// Both ends are included, so Range(1, 200) gives the 200 strings "1" to "200", and a low above the
// high gives an empty list.
std::vector<std::string> Range(int low, int high)
{
    std::vector<std::string> entries;
    for (int value = low; value <= high; ++value) {
        entries.push_back(std::to_string(value));
    }
    return entries;
}

// Types into the list's text field, over its selected text.
void Type(QWidget& dialog, const QString& keys)
{
    QTest::keyClicks(&Values(dialog), keys);
}

class UnitDialogTest : public WindowFixture {
protected:
    std::shared_ptr<CUnit> Unit(int token, const std::string& caption, const std::string& data) const
    {
        // Token 0 is the one whose caption reads "Infantry" and token 2 the one whose caption
        // reads "Note", as the layout checks expect.
        return MakeUnit("U", tokens[static_cast<std::size_t>(token)], 10, 20, caption, data);
    }

    // The dialogs live as long as a test and are reused row after row, so Value, Text and Extended
    // always read what the last Display left behind.
    frmEditNumUnit numeric;
    frmSplitUnit split;
    frmEditTextUnit text;
};

// One row of the value list's checks: the unit's Data, what the user does, and the answer.
struct ValueRow {
    const char* why;
    std::string data;
    std::function<void(QWidget&)> user;
    DialogResult result;
    // What Value() reports after Display, on Cancel as well as on OK.
    std::int16_t value;
};

void PressOk(QWidget& dialog)
{
    // Buttons are found by their text, mnemonic ampersand included.
    ModalAnswerer::ClickButton(dialog, "&OK");
}

// Presses OK; when the list keeps the dialog open, notes it and cancels.
std::function<void(QWidget&)> RefusedThenCancelled(std::vector<std::string>& refusals)
{
    // The vector is captured by reference, so it has to outlive every Display call that uses this
    // answer.
    return [&refusals](QWidget& dialog) {
        PressOk(dialog);
        // Still visible after OK means the list refused its text; the refusal records that text
        // and whether the list kept the focus.
        if (dialog.isVisible()) {
            refusals.push_back(Values(dialog).currentText().toStdString() +
                               (Values(dialog).hasFocus() ? " (focus kept)" : " (focus lost)"));
            ModalAnswerer::ClickButton(dialog, "&Cancel");
        }
    };
}

// A widget's place on the dialog.
QRect PlaceOn(const QWidget& dialog, const QWidget& widget)
{
    // mapTo gives the widget's top-left corner in the dialog's coordinates, and the widget's own
    // size completes the rectangle.
    return {widget.mapTo(&dialog, QPoint(0, 0)), widget.size()};
}

// What a unit dialog shows around the unit's picture: the picture's place, and the place of
// every other control the user sees, each named by its text.
struct HeaderLayout {
    QRect picture;
    QSize dialog;
    int captionWidth = 0;
    std::vector<std::pair<std::string, QRect>> controls;
};

HeaderLayout LayoutOf(QWidget& dialog, const std::string& tokenCaption)
{
    HeaderLayout layout;
    layout.dialog = dialog.size();
    for (auto* label : dialog.findChildren<QLabel*>()) {
        // The label that holds a pixmap is the picture; if several did, the last one found would
        // win.
        if (!label->pixmap().isNull()) {
            layout.picture = PlaceOn(dialog, *label);
        } else if (label->isVisibleTo(&dialog)) {
            layout.controls.emplace_back(label->text().toStdString(), PlaceOn(dialog, *label));
            if (label->text().toStdString() == tokenCaption) {
                layout.captionWidth = label->width();
            }
        }
    }
    for (auto* box : dialog.findChildren<QLineEdit*>()) {
        // findChildren searches all descendants, so the list's own text field is recorded here as
        // well as under "list".
        layout.controls.emplace_back("box " + box->text().toStdString(), PlaceOn(dialog, *box));
    }
    for (auto* list : dialog.findChildren<QComboBox*>()) {
        layout.controls.emplace_back("list", PlaceOn(dialog, *list));
    }
    for (auto* box : dialog.findChildren<QPlainTextEdit*>()) {
        layout.controls.emplace_back("extended text", PlaceOn(dialog, *box));
    }
    for (auto* button : dialog.findChildren<QPushButton*>()) {
        layout.controls.emplace_back(button->text().toStdString(), PlaceOn(dialog, *button));
    }
    return layout;
}

} // namespace

TEST_F(UnitDialogTest, AUnitPictureOfAnySizeLeavesRoomForEveryControl)
{
    const struct {
        int width;
        int height;
        // The picture as the dialog shows it: its own size up to the bound, aspect kept.
        QSize shown;
    } rows[] = {
        {16, 16, {16, 16}},   {65, 65, {65, 65}},   {512, 512, {256, 256}}, {2048, 2048, {256, 256}},
        {2048, 65, {256, 8}}, {65, 2048, {8, 256}}, {2048, 1, {256, 1}},    {256, 257, {255, 256}},
    };
    // The smallest screen served, less a title bar.
    const QSize screen(640, 440);
    // Integer division makes this 96 pixels.
    const int captionRoom = 1452 / 15;
    for (const auto& row : rows) {
        // A fresh image list for each row, so each dialog sees only that row's picture size.
        auto images = std::make_shared<ImageList>();
        images->SetImageWidth(row.width);
        images->SetImageHeight(row.height);
        QImage picture(row.width, row.height, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (const char* key : {"INF", "STR", "NOTE"}) {
            images->Add(key, picture);
        }
        // Installed on the module so that all three dialogs draw their picture from it.
        module->SetUnitImgLst(images);
        const auto unit = Unit(0, "x5", "5");
        const auto note = Unit(2, "x5", "5");
        const std::string size = std::to_string(row.width) + " x " + std::to_string(row.height);
        std::vector<std::pair<std::string, HeaderLayout>> layouts;
        // The dialog name and caption are copied into the inner answer, which is called only
        // later, when the modal dialog shows.
        const auto record = [&layouts](const std::string& dialogName, const std::string& caption) {
            return [&layouts, dialogName, caption](QWidget& dialog) {
                layouts.emplace_back(dialogName, LayoutOf(dialog, caption));
                ModalAnswerer::ClickButton(dialog, "&Cancel");
            };
        };
        // Each answer is set before its Display call, because it runs while that modal dialog is
        // open.
        Answer(record("numeric", "Infantry"));
        numeric.Display(*unit, 1, 200);
        Answer(record("split", "Infantry"));
        split.Display(*unit);
        Answer(record("text", "Note"));
        text.Display(*note);
        // Stops this row if any dialog failed to show, since the loop below would then check fewer
        // layouts.
        ASSERT_EQ(layouts.size(), 3u) << size;
        for (const auto& [dialogName, layout] : layouts) {
            const std::string where = dialogName + " dialog, picture " + size;
            EXPECT_EQ(layout.picture.size(), row.shown) << where;
            EXPECT_LE(layout.dialog.width(), screen.width()) << where;
            EXPECT_LE(layout.dialog.height(), screen.height()) << where;
            EXPECT_GE(layout.captionWidth, captionRoom) << where;
            // Every control must fit inside the dialog and stay clear of the picture, whatever the
            // picture's size.
            const QRect client({0, 0}, layout.dialog);
            EXPECT_TRUE(client.contains(layout.picture)) << where;
            for (const auto& [name, place] : layout.controls) {
                EXPECT_FALSE(place.intersects(layout.picture)) << where << ": " << name;
                EXPECT_TRUE(client.contains(place)) << where << ": " << name;
            }
        }
    }
}

TEST_F(UnitDialogTest, NumericDialogShowsTheUnitAndOffersTheRange)
{
    const auto unit = Unit(0, "x7", "7");
    Answer([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), " Edit Unit");
        EXPECT_EQ(Entries(Values(dialog)), Range(1, 200));
        EXPECT_EQ(Values(dialog).currentText(), "7");
        EXPECT_EQ(OldValue(dialog).text(), "7");
        EXPECT_TRUE(Values(dialog).hasFocus());
        // The selection of the current value is checked only once pending events have been
        // processed.
        QApplication::processEvents();
        EXPECT_EQ(Values(dialog).lineEdit()->selectedText(), "7");
        // The header: the picture at its own size, the token's caption 15 pixels beside it.
        QLabel* caption = nullptr;
        for (auto* label : dialog.findChildren<QLabel*>()) {
            if (label->text() == "Infantry") {
                caption = label;
            }
        }
        ASSERT_NE(caption, nullptr);
        // (60 + 240) / 15 is 20; the picture's width and a 15-pixel gap come after it.
        EXPECT_EQ(caption->x(), (60 + 240) / 15 + kImageWidth + 15);
        PressOk(dialog);
    });
    EXPECT_EQ(numeric.Display(*unit, 1, 200), DialogResult::Ok);
    EXPECT_EQ(numeric.Value(), 7);

    Answer([](QWidget& dialog) {
        // Lowering the low bound to 0 adds "0" at the head of the list.
        EXPECT_EQ(Entries(Values(dialog)), Range(0, 200));
        ModalAnswerer::ClickButton(dialog, "&Cancel");
    });
    EXPECT_EQ(numeric.Display(*Unit(1, "x0", "0"), 0, 200), DialogResult::Cancel);
}

TEST_F(UnitDialogTest, NumericDialogTakesOnlyAnEntryOfItsList)
{
    std::vector<std::string> refusals;
    const std::vector<ValueRow> rows{
        {"the value as it is", "7", PressOk, DialogResult::Ok, 7},
        {"typed and Enter", "7",
         [](QWidget& dialog) {
             Type(dialog, "12");
             ModalAnswerer::PressKey(dialog, Qt::Key_Return);
         },
         DialogResult::Ok, 12},
        {"a blank and a minus cannot be typed", "7",
         [](QWidget& dialog) {
             // Only the digits get into the field, so " -12" leaves "12".
             Type(dialog, " -12");
             PressOk(dialog);
         },
         DialogResult::Ok, 12},
        {"blanks that came in otherwise are trimmed", "7",
         [](QWidget& dialog) {
             Values(dialog).setEditText(" 12 ");
             PressOk(dialog);
         },
         DialogResult::Ok, 12},
        {"above the offered range", "250", RefusedThenCancelled(refusals), DialogResult::Cancel, 250},
        {"above the range, then an entry chosen", "250",
         [](QWidget& dialog) {
             PressOk(dialog);
             // Index 199 of the list from 1 to 200 is "200".
             Values(dialog).setCurrentIndex(199);
             PressOk(dialog);
         },
         DialogResult::Ok, 200},
        {"a leading zero is no entry", "7",
         [&refusals](QWidget& dialog) {
             Type(dialog, "012");
             RefusedThenCancelled(refusals)(dialog);
         },
         DialogResult::Cancel, 7},
        {"no number at all", "abc", RefusedThenCancelled(refusals), DialogResult::Cancel, 0},
        {"beyond 16 bits", "40000", RefusedThenCancelled(refusals), DialogResult::Cancel, 32767},
        {"below the offered range", "0", RefusedThenCancelled(refusals), DialogResult::Cancel, 0},
    };
    for (const ValueRow& row : rows) {
        Answer(row.user);
        const auto unit = Unit(0, "x" + row.data, row.data);
        EXPECT_EQ(numeric.Display(*unit, 1, 200), row.result) << row.why;
        EXPECT_EQ(numeric.Value(), row.value) << row.why;
        // The dialog never writes back to the unit; its Data is the same after OK or Cancel.
        EXPECT_EQ(unit->Data(), row.data) << row.why;
    }
    // Every refusal kept the focus on the list, in the order of the refused rows.
    EXPECT_EQ(refusals, (std::vector<std::string>{"250 (focus kept)", "012 (focus kept)", "abc (focus kept)",
                                                  "40000 (focus kept)", "0 (focus kept)"}));
    // A refused list shows no message box.
    EXPECT_TRUE(messages->Shown().empty());
}

TEST_F(UnitDialogTest, TheListKeepsTheFocusUntilItHoldsAnEntryExceptForCancel)
{
    Answer([](QWidget& dialog) {
        OldValue(dialog).setFocus();
        // With "250" in it the list does not let the focus go.
        EXPECT_TRUE(Values(dialog).hasFocus()); // "250" is no entry
        // Once the list holds an entry, the focus may leave it.
        Values(dialog).setEditText("150");
        OldValue(dialog).setFocus();
        EXPECT_TRUE(OldValue(dialog).hasFocus());
        Values(dialog).setFocus();
        Values(dialog).setEditText("999");
        for (auto* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == "&Cancel") {
                // Cancel can take the focus even while the list holds "999".
                button->setFocus();
                EXPECT_TRUE(button->hasFocus());
            }
        }
        // From Cancel to OK with the list still wrong: OK checks the list all the same.
        PressOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(Values(dialog).hasFocus());
        ModalAnswerer::ClickButton(dialog, "&Cancel");
    });
    EXPECT_EQ(numeric.Display(*Unit(0, "x250", "250"), 1, 200), DialogResult::Cancel);
}

TEST_F(UnitDialogTest, NumericDialogGivesItsHiddenImageBoxThePictureAndTheMaskColour)
{
    Answer([](QWidget& dialog) { ModalAnswerer::ClickButton(dialog, "&Cancel"); });
    numeric.Display(*Unit(0, "x7", "7"), 1, 200);
    const auto* box = numeric.ImageBox();
    EXPECT_FALSE(box->Visible());
    ASSERT_NE(box->GetPicture(), nullptr);
    EXPECT_EQ(box->GetPicture()->Width(), kImageWidth);
    EXPECT_EQ(box->GetPicture()->Height(), kImageHeight);
    // The mask colour is checked as the exact value the box holds.
    EXPECT_EQ(box->MaskColor(), 0x00C0C0);
}

TEST_F(UnitDialogTest, SplitDialogOffersOneToTheCountLessOne)
{
    const struct {
        const char* why;
        std::string data;
        bool shown;
        std::vector<std::string> entries;
    } rows[] = {
        {"two pieces", "2", true, {"1"}},
        {"five pieces", "5", true, {"1", "2", "3", "4"}},
        {"a half rounds to the even count", "2.5", true, {"1"}},
        {"and up", "3.5", true, {"1", "2", "3"}},
        {"one piece cannot be split", "1", false, {}},
        {"nor none", "0", false, {}},
        {"nor a Data without a number", "abc", false, {}},
        {"nor a negative count", "-4", false, {}},
    };
    for (const auto& row : rows) {
        std::vector<std::string> entries;
        std::string selected;
        if (row.shown) {
            Answer([&](QWidget& dialog) {
                EXPECT_EQ(dialog.windowTitle(), "Split Unit");
                EXPECT_EQ(OldValue(dialog).text().toStdString(), row.data);
                entries = Entries(Values(dialog));
                selected = Values(dialog).currentText().toStdString();
                PressOk(dialog);
            });
        }
        // When no dialog is shown, Display reports Cancel and no answer is needed.
        EXPECT_EQ(split.Display(*Unit(0, "x" + row.data, row.data)),
                  row.shown ? DialogResult::Ok : DialogResult::Cancel)
            << row.why;
        EXPECT_EQ(entries, row.entries) << row.why;
        if (row.shown) {
            // The list starts on its first entry.
            EXPECT_EQ(selected, "1") << row.why;
            EXPECT_EQ(split.Value(), 1) << row.why;
        }
    }
    // Only the four rows marked shown opened a dialog.
    EXPECT_EQ(answerer.Seen().size(), 4u);
}

TEST_F(UnitDialogTest, SplitDialogTakesATypedEntry)
{
    std::vector<std::string> refusals;
    const std::vector<ValueRow> rows{
        {"typed", "5",
         [](QWidget& dialog) {
             Type(dialog, "3");
             PressOk(dialog);
         },
         DialogResult::Ok, 3},
        {"the whole count is no entry", "5",
         [&refusals](QWidget& dialog) {
             // The whole count of 5 is one above the last entry, 4, so OK is refused.
             Type(dialog, "5");
             RefusedThenCancelled(refusals)(dialog);
         },
         DialogResult::Cancel, 5},
    };
    for (const ValueRow& row : rows) {
        Answer(row.user);
        EXPECT_EQ(split.Display(*Unit(0, "x" + row.data, row.data)), row.result) << row.why;
        EXPECT_EQ(split.Value(), row.value) << row.why;
    }
    EXPECT_EQ(refusals, std::vector<std::string>{"5 (focus kept)"});
}

TEST_F(UnitDialogTest, TextDialogShowsTheLabelWithoutTheMarkerAndLosesNoCharacters)
{
    const struct {
        const char* why;
        std::string caption;
        std::string data;
        std::string label;
    } rows[] = {
        {"no extended text", "HQ", "", "HQ"},
        {"with extended text the marker goes", "Guns" + kMarker, "Two batteries", "Guns"},
        {"a caption without the marker stays whole", "Guns", "Two batteries", "Guns"},
        {"a caption shorter than the marker stays whole", "ab", "x", "ab"},
        {"a line break shows as a blank", "A\r\nB", "", "A B"},
    };
    for (const auto& row : rows) {
        std::string shown;
        std::string extended;
        Answer([&](QWidget& dialog) {
            // The first line edit is the label box, which gets the focus.
            shown = dialog.findChild<QLineEdit*>()->text().toStdString();
            extended = dialog.findChild<QPlainTextEdit*>()->toPlainText().toStdString();
            EXPECT_TRUE(dialog.findChild<QLineEdit*>()->hasFocus());
            ModalAnswerer::ClickButton(dialog, "&Cancel");
        });
        EXPECT_EQ(text.Display(*Unit(2, row.caption, row.data)), DialogResult::Cancel) << row.why;
        EXPECT_EQ(shown, row.label) << row.why;
        EXPECT_EQ(extended, row.data) << row.why;
        // After Cancel, Text and Extended both read empty, whatever the unit held.
        EXPECT_EQ(text.Text(), "") << row.why;
        EXPECT_EQ(text.Extended(), "") << row.why;
    }
}

TEST_F(UnitDialogTest, TextDialogTrimsBlanksAndMarksAnExtendedText)
{
    const struct {
        const char* why;
        std::string label;
        std::string extended;
        // "" when the label is refused as blank.
        std::string text;
        std::string extendedResult;
    } rows[] = {
        {"a label alone", "  Guns ", "", "Guns", ""},
        {"with an extended text", "Guns", "  Two\nbatteries  ", "Guns" + kMarker, "Two\r\nbatteries"},
        {"an extended text of blanks is none", "Guns", "   ", "Guns", ""},
        {"a label of blanks", "   ", "notes", "", ""},
    };
    for (const auto& row : rows) {
        bool refusedWithFocus = false;
        Answer([&](QWidget& dialog) {
            dialog.findChild<QLineEdit*>()->setText(QString::fromStdString(row.label));
            dialog.findChild<QPlainTextEdit*>()->setPlainText(QString::fromStdString(row.extended));
            PressOk(dialog);
            if (dialog.isVisible()) {
                refusedWithFocus = dialog.findChild<QLineEdit*>()->hasFocus();
                ModalAnswerer::ClickButton(dialog, "&Cancel");
            }
        });
        // Counted before, so only this row's message is checked.
        const std::size_t before = messages->Shown().size();
        EXPECT_EQ(text.Display(*Unit(2, "HQ", "")), row.text.empty() ? DialogResult::Cancel : DialogResult::Ok)
            << row.why;
        EXPECT_EQ(text.Text(), row.text) << row.why;
        EXPECT_EQ(text.Extended(), row.extendedResult) << row.why;
        if (row.text.empty()) {
            // A blank label gives exactly one exclamation message and keeps the dialog open with
            // the focus on the label.
            ASSERT_EQ(messages->Shown().size(), before + 1) << row.why;
            EXPECT_EQ(messages->Shown().back().text, "Text cannot be blank.");
            EXPECT_EQ(messages->Shown().back().icon, MessageBoxIcon::Exclamation);
            EXPECT_TRUE(refusedWithFocus) << row.why;
        }
    }
}

TEST_F(UnitDialogTest, ClearingTheExtendedTextTakesTheMarkerOff)
{
    Answer([](QWidget& dialog) {
        dialog.findChild<QPlainTextEdit*>()->clear();
        PressOk(dialog);
    });
    // Clearing the extended text drops the marker from the label.
    EXPECT_EQ(text.Display(*Unit(2, "Guns" + kMarker, "Two batteries")), DialogResult::Ok);
    EXPECT_EQ(text.Text(), "Guns");
    EXPECT_EQ(text.Extended(), "");
}

TEST_F(UnitDialogTest, TheLabelLimitStopsTypingButAGameFilesLongerLabelStaysWhole)
{
    const std::string longLabel(50, 'L');
    Answer([](QWidget& dialog) {
        QLineEdit& label = *dialog.findChild<QLineEdit*>();
        // Moves the cursor to the end without selecting, so the typed keys would append.
        label.end(false);
        QTest::keyClicks(&label, "more");
        PressOk(dialog);
    });
    EXPECT_EQ(text.Display(*Unit(2, longLabel, "")), DialogResult::Ok);
    // The 50-character label from the game comes back whole, even though nothing more could be
    // typed into it.
    EXPECT_EQ(text.Text(), longLabel);

    Answer([](QWidget& dialog) {
        QLineEdit& label = *dialog.findChild<QLineEdit*>();
        label.clear();
        QTest::keyClicks(&label, QString(45, 'k'));
        PressOk(dialog);
    });
    EXPECT_EQ(text.Display(*Unit(2, "HQ", "")), DialogResult::Ok);
    // Of the 45 typed characters only 40 are kept.
    EXPECT_EQ(text.Text(), std::string(40, 'k'));
}
