// A message that names a game file whose path is thousands of characters long, in the real
// message box: the path is cut in its middle, and the words that tell the player what to do
// show whole, with no word wider than the box.
#include "model/CGame.h"
#include "model/CMapLoss.h"
#include "model/ModelTestSupport.h"
#include "platform/dialogs/QtMessageBox.h"
#include "support/TempDir.h"
#include "ui/CMapLossNotice.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kPathLength = 3500;
const QString kEllipsis(QChar(0x2026));

struct Shown {
    QString text;
    QSize box;
    int label = 0;
    int widestWord = 0;
};

// Shows the message and reads the box once it is up, then answers it.
Shown ShowAndRead(const std::string& text)
{
    Shown shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        // The cut path is one word, joined where a line could break it.
        shown.text = QString(box->text()).remove(QChar(0x2060));
        shown.box = box->size();
        for (const QLabel* label : box->findChildren<QLabel*>()) {
            if (label->text() == box->text()) {
                shown.label = label->contentsRect().width();
                for (const QString& line : label->text().split('\n')) {
                    for (const QString& word : line.split(' ')) {
                        shown.widestWord =
                            std::max(shown.widestWord, QFontMetrics(label->font()).horizontalAdvance(word));
                    }
                }
            }
        }
        box->accept();
    });
    QtMessageBox().Show({.text = text, .title = "Zentavo"});
    return shown;
}

} // namespace

TEST(LongPathMessageTest, ALostMapMessageCutsALongPathInItsMiddleAndShowsWhatToDoWhole)
{
    const TempDir folder;
    // Folders of 200 characters down to a path of 3,500.
    std::string directory = folder.Path();
    while (directory.size() + 200 < kPathLength) {
        directory += std::string(199, 'd') + "/";
        fs::create_directory(directory);
    }
    const std::string name = std::string(kPathLength - directory.size() - 4, 'g');
    folder.WriteFile(directory.substr(folder.Path().size()) + name + ".qxf", "game");
    const auto game = MakeGame(1, 1);
    game->SetDirectory(directory);
    game->SetFile(name);
    game->SetExtension("qxf");
    ASSERT_EQ(game->FilePath().size(), kPathLength);
    game->NoteFileHoldsGame();
    ASSERT_EQ(game->FileHoldingGame(), game->FilePath());

    const std::string whatToDo = "still holds the game as last saved: open it again without saving to go back to it.";
    const std::string text =
        CMapLossNotice::Text({{.mapName = "Turn 3", .cause = CMapLoss::Cause::Changed, .inGameFile = true}}, *game);
    const Shown shown = ShowAndRead(text);
    EXPECT_TRUE(shown.text.endsWith(QString::fromStdString("' " + whatToDo))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QString::fromStdString("The file '" + folder.Path().substr(0, 5))))
        << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QString::fromStdString("ggg.qxf' " + whatToDo))) << shown.text.toStdString();
    EXPECT_EQ(shown.text.count(kEllipsis), 1) << shown.text.toStdString();
    EXPECT_GT(shown.label, 0);
    EXPECT_LE(shown.widestWord, shown.label);
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    EXPECT_LE(shown.box.width(), screen.width());
    EXPECT_LE(shown.box.height(), screen.height());
}
