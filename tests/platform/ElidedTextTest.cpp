// Long texts as the windows show them: cut at whole characters to what the room holds, and
// ending in an ellipsis whenever something was cut, even where what is left would fit.
#include "platform/ElidedText.h"
#include "platform/DialogWindow.h"
#include "platform/Label.h"
#include "platform/WindowsFont.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QLabel>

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

struct FitCase {
    const char* name;
    std::string text;
    bool cut;
};

} // namespace

TEST(ElidedTextTest, ATextIsShownWholeWhenItFitsAndCutWithAnEllipsisAtAWholeCharacterWhenNot)
{
    const QFont font = WindowsFont("Arial", 9, false);
    const std::vector<FitCase> cases{
        {"short", "Infantry", false},
        {"a megabyte of words", Repeated("Long name ", 100000), true},
        {"two-byte characters", Repeated("\xC3\xA9", 100000), true},
        // Characters of no width fit any room: cut, the text still ends in an ellipsis.
        {"zero-width characters", "Z" + Repeated("\xE2\x80\x8B", 100000), true},
    };
    for (const FitCase& row : cases) {
        SCOPED_TRACE(row.name);
        const QString shown = ElidedText::Fit(row.text, font, kRoom);
        EXPECT_LE(QFontMetrics(font).horizontalAdvance(shown), kRoom);
        EXPECT_LE(shown.size(), kRoom + 2);
        EXPECT_FALSE(shown.contains(QChar::ReplacementCharacter));
        if (row.cut) {
            EXPECT_TRUE(shown.endsWith(kEllipsis)) << shown.toStdString();
            EXPECT_TRUE(QString::fromStdString(row.text).startsWith(shown.chopped(1))) << shown.toStdString();
        } else {
            EXPECT_EQ(shown.toStdString(), row.text);
        }
        const int width = ElidedText::Width(row.text, font, kRoom);
        EXPECT_EQ(width, row.cut ? kRoom : QFontMetrics(font).horizontalAdvance(QString::fromStdString(row.text)));
    }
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
