// Paths as messages name them: whole when they fit a line of a message box, else cut in their
// middle to one line that the box's wrapping never breaks, whichever words stand around them.
#include "platform/text/PathInMessage.h"
#include "platform/files/ReadOnlyFile.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/text/ElidedText.h"

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QGuiApplication>
#include <QTextLayout>

#include <string>
#include <utility>
#include <vector>

namespace {

// The horizontal ellipsis, U+2026, which a cut path must contain.
const QString kEllipsis(QChar(0x2026));

std::string Repeated(const std::string& piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// The lines of the message as a message box wraps it at its widest, by their first characters.
std::vector<qsizetype> LineStarts(const QString& message)
{
    // Lays the message out in the application's font with word wrap, every line as wide as a
    // message box line. Each line's first character index is recorded, and the first line always
    // starts at 0. A line whose text runs wider than the box, such as one unbroken word that
    // cannot fit, fails the check.
    QTextLayout layout(message, QGuiApplication::font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    std::vector<qsizetype> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(ElidedText::MessageLineWidth());
        EXPECT_LE(line.naturalTextWidth(), ElidedText::MessageLineWidth()) << "a line runs past the box";
        starts.push_back(line.textStart());
    }
    layout.endLayout();
    return starts;
}

struct PathCase {
    const char* name;
    std::string path;
};

} // namespace

TEST(PathInMessageTest, ACutPathShowsOnOneLineWhereverTheMessagePutsIt)
{
    // The paths give the wrapping four kinds of break points: slashes, blanks, hyphens, and none
    // at all in one word of 2000 letters.
    const std::vector<PathCase> cases{
        {"folders", "/home/player/" + Repeated("campaigns/", 60) + "turn 3.qxf"},
        {"blanks", "/home/player/" + Repeated("my old games ", 60) + "turn 3.qxf"},
        {"hyphens", Repeated("north-west-front-", 60) + "turn-3.qxf"},
        {"one word", Repeated("a", 2000) + ".qxm"},
    };
    // Each pair of words goes before and after the cut path, so the path starts at different
    // places in the message's lines.
    const std::vector<std::pair<std::string, std::string>> around{
        {"'", "' cannot be read as a Zentavo module file."},
        {"The game could not be saved to '", "': the disk is full."},
        {"Zentavo cannot write into its cache folder '", "'."},
    };
    for (const auto& path : cases) {
        const QString cut = QString::fromStdString(PathInMessage(path.path));
        // Every one of these paths is too wide for a line, so it must come back cut.
        ASSERT_TRUE(cut.contains(kEllipsis)) << path.name;
        for (const auto& [before, after] : around) {
            const QString opening = QString::fromStdString(before);
            const QString message = opening + cut + QString::fromStdString(after);
            const qsizetype first = opening.size();
            const qsizetype last = first + cut.size() - 1;
            const auto starts = LineStarts(message);
            bool breaksInside = false;
            for (const qsizetype start : starts) {
                // A line may start at the path's first character, because the whole path then
                // moves to the next line. A line starting after it and no later than its last
                // character splits the path.
                breaksInside = breaksInside || (start > first && start <= last);
            }
            EXPECT_FALSE(breaksInside) << path.name << " in \"" << before << "…" << after << "\"";
        }
    }
}

TEST(PathInMessageTest, APathThatFitsKeepsItsBytes)
{
    const std::string path = "/home/player/my games/turn 3.qxf";
    // The path is checked to take under half a line, so it is sure to fit and must come back byte
    // for byte.
    ASSERT_LT(QFontMetrics(QGuiApplication::font()).horizontalAdvance(QString::fromStdString(path)),
              ElidedText::MessageLineWidth() / 2);
    EXPECT_EQ(PathInMessage(path), path);
}

// A failure names the file it could not read; the message that shows its description keeps
// the path on one line, however the words before it fill the lines.
TEST(PathInMessageTest, APathInAFailureShowsOnOneLineOfItsMessage)
{
    std::string longFolder = "/work/games";
    for (int folder = 0; folder < 16; ++folder) {
        // Sixteen folders of about 25 characters make a path of roughly 400 characters, far wider
        // than one line.
        longFolder += "/folder_of_a_long_path_" + std::to_string(folder);
    }
    const struct {
        const char* name;
        std::string path;
    } cases[] = {
        {"sixteen folders", longFolder + "/modules/cp255.qxm"},
        {"a short path", "/a/long/path/modules/cp255.qxm"},
    };
    for (const auto& row : cases) {
        std::vector<std::string> paths;
        std::string description;
        try {
            // Opening a file that does not exist should throw a RuntimeError that carries its
            // path. If nothing is thrown, paths stays empty and the check below fails.
            ReadOnlyFile::Open(row.path, "CResFileMgr.Open");
        } catch (const RuntimeError& error) {
            paths = error.Paths();
            description = error.Description();
        }
        ASSERT_EQ(paths, std::vector<std::string>{row.path}) << row.name;
        // As the window layer words it when a module cannot be made current.
        const RuntimeError refusal(Errors::ModuleNotActivated, "CContextSwitch.SwitchTo", "'CP 255'. " + description,
                                   paths);
        // The openings are nothing, 40 letters and a blank that move the path along the line, and
        // a word ending in a full stop with no blank before the path.
        for (const std::string& opening : {std::string(), std::string(40, 'w') + " ", std::string("CContextSwitch.")}) {
            const QString message = QString::fromStdString(PathsInMessage(opening + refusal.what(), refusal.Paths()));
            // The path alone, passed through the same call, gives the text that the path takes
            // inside the message, so it can be found there.
            const QString shown = QString::fromStdString(PathsInMessage(row.path, paths));
            const qsizetype first = message.indexOf(shown);
            ASSERT_GE(first, 0) << row.name;
            const qsizetype last = first + shown.size() - 1;
            bool breaksInside = false;
            for (const qsizetype start : LineStarts(message)) {
                breaksInside = breaksInside || (start > first && start <= last);
            }
            EXPECT_FALSE(breaksInside) << row.name << " after \"" << opening << "\"";
        }
    }
}
