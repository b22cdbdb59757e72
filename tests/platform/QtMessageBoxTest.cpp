// The real Qt message box, answered from a timer while it runs modally on the offscreen
// platform: a message that carries a text of megabytes shows in a box that fits the screen.
#include "platform/dialogs/QtMessageBox.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <string>
#include <vector>

namespace {

std::string Repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

struct Shown {
    QSize size;
    QString title;
    QString text;
    bool textClipped = false;
};

// Whether the label of the message shows less than its text: a line clipped at its right,
// or wrapped lines below its bottom.
bool Clipped(const QMessageBox& box)
{
    for (const QLabel* label : box.findChildren<QLabel*>()) {
        if (label->text() != box.text()) {
            continue;
        }
        return label->wordWrap() ? label->heightForWidth(label->width()) > label->height()
                                 : label->sizeHint().width() > label->width();
    }
    return true;
}

// Shows the message and reads the box once it is up, then answers it.
Shown ShowAndRead(const MessageBoxRequest& request)
{
    Shown shown;
    QTimer::singleShot(0, [&shown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        shown = {box->size(), box->windowTitle(), box->text(), Clipped(*box)};
        box->accept();
    });
    QtMessageBox().Show(request);
    return shown;
}

} // namespace

TEST(QtMessageBoxTest, AMessageOfAnyLengthShowsInABoxThatFitsTheScreen)
{
    const QString ellipsis(QChar(0x2026));
    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    struct Row {
        const char* name;
        std::string title;
        std::string text;
        bool cut;
    };
    const std::string message = "The map 'Turn 3' lost its pieces and arrows: the program's working copy of it "
                                "was changed outside the program.\nUndo and Redo were cleared.\n\nThe file "
                                "'/home/player/games/campaign.qxf' still holds the game as last saved.";
    const std::vector<Row> rows{
        {"a message of a few lines", "Zentavo", message, false},
        {"a message of two short lines", "Zentavo", "The picture 'damaged.bmp' cannot be shown.\n\nThe rest shows.",
         false},
        {"a word of 64 KB", "Zentavo", "The module could not be loaded: '" + std::string(65536, 'x') + "'.", true},
        {"ten thousand lines", "Zentavo", Repeated("The map 'Turn' lost its pieces and arrows.\n", 10000), true},
        {"a title of a megabyte", Repeated("Title ", 200000), "Short.", true},
        {"a name of three megabytes in words", "Zentavo",
         "The module could not be loaded: '" + Repeated("Long name ", 300000) + "'.", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MessageBoxRequest request;
        request.title = row.title;
        request.text = row.text;
        const Shown shown = ShowAndRead(request);
        EXPECT_LE(shown.size.width(), screen.width());
        EXPECT_LE(shown.size.height(), screen.height());
        const bool cut = shown.text.contains(ellipsis) || shown.title.endsWith(ellipsis);
        EXPECT_EQ(cut, row.cut);
        EXPECT_FALSE(shown.textClipped);
        if (!row.cut) {
            EXPECT_EQ(shown.text.toStdString(), row.text);
            EXPECT_EQ(shown.title.toStdString(), row.title);
        }
    }
}
