// Long texts as the windows show them: whole where they fit, else cut at whole characters to
// what the room holds and ending in an ellipsis; the controls that show them cut them again
// whenever their room changes.
#include "platform/text/ElidedText.h"
#include "platform/controls/Label.h"
#include "platform/controls/ListView.h"
#include "platform/controls/TextBox.h"
#include "platform/geometry/Twips.h"
#include "platform/pictures/ImageList.h"
#include "platform/text/WindowsFont.h"
#include "platform/windows/DialogWindow.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>
#include <QListWidget>

#include <string>
#include <vector>

namespace {

const QString kEllipsis(QChar(0x2026));
constexpr int kRoom = 120;

std::string Repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

const std::string kZeroWidthSpace = "\xE2\x80\x8B";

struct FitCase {
    const char* name;
    std::string text;
    bool cut;
    // How many characters a cut text shows at most.
    qsizetype mostShown;
};

} // namespace

TEST(ElidedTextTest, ATextIsShownWholeWhenItFitsAndCutWithAnEllipsisAtAWholeCharacterWhenNot)
{
    const QFont font = WindowsFont("Arial", 9, false);
    const std::vector<FitCase> cases{
        {"short", "Infantry", false, 0},
        {"a megabyte of words", Repeated("Long name ", 100000), true, kRoom + 2},
        {"two-byte characters", Repeated("\xC3\xA9", 100000), true, kRoom + 2},
        // Characters of no width take no room: a name that holds them fits where it shows.
        {"a name with zero-width characters", "Infantry" + Repeated(kZeroWidthSpace, 300), false, 0},
        {"a name of zero-width characters", "Z" + Repeated(kZeroWidthSpace, 1000), false, 0},
        // A text shows no more characters than sixteen to a pixel of its room.
        {"more zero-width characters than a room shows", "Z" + Repeated(kZeroWidthSpace, 100000), true,
         16 * (kRoom + 1) + 1},
        {"zero-width characters before a megabyte of words",
         "Z" + Repeated(kZeroWidthSpace, 1000) + Repeated("Long name ", 100000), true, 1000 + kRoom + 2},
    };
    for (const FitCase& row : cases) {
        SCOPED_TRACE(row.name);
        const QString shown = ElidedText::Fit(row.text, font, kRoom);
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(shown), kRoom);
        EXPECT_FALSE(shown.contains(QChar::ReplacementCharacter));
        if (row.cut) {
            EXPECT_LE(shown.size(), row.mostShown);
            EXPECT_TRUE(shown.endsWith(kEllipsis)) << shown.toStdString();
            EXPECT_TRUE(QString::fromStdString(row.text).startsWith(shown.chopped(1))) << shown.toStdString();
        } else {
            EXPECT_EQ(shown.toStdString(), row.text);
        }
        const int width = ElidedText::Width(row.text, font, kRoom);
        EXPECT_EQ(width, row.cut ? kRoom : QFontMetrics(font).horizontalAdvance(QString::fromStdString(row.text)));
    }
}

TEST(ElidedTextTest, APathThatDoesNotFitIsCutInItsMiddleAndKeepsBothEnds)
{
    const QFont font = WindowsFont("Arial", 9, false);
    const std::string start = "/home/player/";
    const std::string end = "/campaign/turn 3.qxf";
    const std::string path = start + Repeated("games/", 600) + end;
    const QString shown = ElidedText::FitMiddle(path, font, 3 * kRoom);
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(shown), 3 * kRoom);
    EXPECT_TRUE(shown.startsWith(QString::fromStdString(start))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QString::fromStdString(end))) << shown.toStdString();
    EXPECT_EQ(shown.count(kEllipsis), 1) << shown.toStdString();
    EXPECT_EQ(ElidedText::FitMiddle(start + end, font, 3 * kRoom).toStdString(), start + end);
}

TEST(ElidedTextTest, ALabelShowsWhatItsBoxHoldsAndKeepsItsCaptionWhole)
{
    DialogWindow window("Labels", 6000, 3000);
    // One line high, and three.
    Label& line = window.AddLabel("", {0, 0, 3000, 255}, {.font = "Arial", .points = 9.75});
    Label& box = window.AddLabel("", {0, 600, 3000, 900}, {.font = "Arial", .points = 9.75});
    const std::string caption = "Loading the '" + Repeated("Long name ", 100000) + "' Module...";
    for (Label* label : {&line, &box}) {
        label->SetCaption(caption);
        EXPECT_EQ(label->Caption(), caption);
        const QString shown = label->Widget()->property("text").toString();
        EXPECT_TRUE(shown.startsWith("Loading the 'Long name")) << shown.toStdString();
        EXPECT_TRUE(shown.endsWith(kEllipsis)) << shown.toStdString();
        EXPECT_LT(shown.size(), 1000);
    }
    line.SetCaption("Loading Unit 1 of 3...");
    EXPECT_EQ(line.Widget()->property("text").toString(), "Loading Unit 1 of 3...");
}

// The access marks of a caption show as no character: a box as wide as the caption without
// them shows it whole, with its access key when the label leads a control.
TEST(ElidedTextTest, ALabelsAccessMarksTakeNoRoomInItsBox)
{
    struct MarkCase {
        const char* caption;
        const char* unmarked;
    };
    const std::vector<MarkCase> cases{
        {"&Remarks:", "Remarks:"},
        {"E&xtended Text:", "Extended Text:"},
        {"Foot && &Horse", "Foot & Horse"},
    };
    DialogWindow window("Labels", 9000, 3000);
    TextBox& led = window.AddTextBox({4000, 0, 3000, 300}, {});
    for (const auto& mark : cases) {
        for (const bool leads : {false, true}) {
            Label& label = window.AddLabel(mark.caption, {0, 0, 3000, 192}, {.align = LabelStyle::Align::Right});
            if (leads) {
                label.SetBuddy(led);
            }
            const QFontMetrics metrics(label.Widget()->font());
            const int room = Twips::FromPixels(metrics.horizontalAdvance(mark.unmarked) + 1);
            label.SetBounds({0, 0, room, 192});
            EXPECT_EQ(label.Widget()->property("text").toString().toStdString(), leads ? mark.caption : mark.unmarked)
                << mark.caption << (leads ? " leading a box" : "");
            EXPECT_LE(label.WholeWidth(), room) << mark.caption;
        }
    }
}

// A caption set while the label is narrow, before it takes its place or before its window
// first shows, is whole once the label is wide enough, and cut again when it narrows or its
// font grows.
TEST(ElidedTextTest, ALabelShowsItsCaptionAsItsBoxHoldsItWheneverTheBoxOrFontChanges)
{
    const std::string caption = "Special Orders";
    const auto widthIn = [&caption](double points) {
        return QFontMetrics(WindowsFont("Courier New", points, true))
            .horizontalAdvance(QString::fromStdString(caption));
    };
    // Wide enough for the caption in small letters, not in large ones.
    const int between = Twips::FromPixels((widthIn(4) + widthIn(9)) / 2);
    DialogWindow window("Labels", 9000, 3000);
    Label& label = window.AddLabel("", {0, 0, 300, 192}, {.font = "Courier New", .points = 9});
    const auto shown = [&label] { return label.Widget()->property("text").toString().toStdString(); };
    label.SetCaption(caption);
    label.SetBounds({0, 0, 6000, 192});
    window.ShowModeless({});
    EXPECT_EQ(shown(), caption);
    label.SetBounds({0, 0, between, 192});
    EXPECT_TRUE(shown().ends_with(kEllipsis.toStdString())) << shown();
    label.SetFont("Courier New", 4, true);
    EXPECT_EQ(shown(), caption);
    label.SetFont("Courier New", 9, true);
    EXPECT_TRUE(shown().ends_with(kEllipsis.toStdString())) << shown();
    EXPECT_EQ(label.Caption(), caption);
    window.Hide();
}

// An item's text shows as the list's width holds it now: whole once the list shows at its
// size, cut when the list narrows, and whole again when it widens.
TEST(ElidedTextTest, AListItemShowsItsTextAsTheListsWidthHoldsItNow)
{
    DialogWindow window("List", 9000, 4000);
    ListView& list = window.AddListView({60, 60, 6000, 3000});
    const std::string title = "TESSARO - Civil War Battle Game";
    list.AddItem("T", title, ImageList());
    auto& widget = static_cast<QListWidget&>(*list.Widget());
    window.ShowModeless({});
    EXPECT_EQ(widget.item(0)->text().toStdString(), title);
    widget.resize(40, widget.height());
    EXPECT_TRUE(widget.item(0)->text().endsWith(kEllipsis)) << widget.item(0)->text().toStdString();
    widget.resize(400, widget.height());
    EXPECT_EQ(widget.item(0)->text().toStdString(), title);
    window.Hide();
}
