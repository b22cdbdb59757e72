/*
 * Checks FullScreenWindow: it is sized to the primary screen, stretches a painted picture to fill
 * the placed box, and, shown modally, reports activation and each close request while staying open
 * until Hide is called.
 */
#include "platform/windows/FullScreenWindow.h"
#include "support/ModalAnswerer.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(FullScreenWindowTest, CoversTheScreenAndStretchesThePictureOverItsBox)
{
    FullScreenWindow window({});
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_EQ(window.ClientWidth(), screen.width());
    EXPECT_EQ(window.ClientHeight(), screen.height());

    window.PlacePictureBox(10, 20, 40, 30);
    QImage picture(4, 3, QImage::Format_ARGB32);
    picture.fill(qRgb(200, 0, 0));
    // A 4x3 picture stretched into a 40x30 box, so even the far corner pixel keeps its colour.
    window.PaintPicture(picture);
    ASSERT_EQ(window.BoxImage().size(), QSize(40, 30));
    EXPECT_EQ(window.BoxImage().pixel(0, 0), qRgb(200, 0, 0));
    EXPECT_EQ(window.BoxImage().pixel(39, 29), qRgb(200, 0, 0));

    // A null picture leaves the box image null.
    window.PaintPicture(QImage());
    EXPECT_TRUE(window.BoxImage().isNull());
}

TEST(FullScreenWindowTest, TellsActivationsAndCloseRequestsAndStaysUntilHidden)
{
    FullScreenWindow window({});
    std::vector<std::string> heard;
    window.SetActivateHandler([&] { heard.push_back("activated"); });
    window.SetCloseRequestHandler([&] { heard.push_back("close requested"); });
    ModalAnswerer answerer;
    answerer.Queue([&](QWidget& modal) {
        EXPECT_EQ(&modal, window.Widget());
        // Escape and close each only raise a close request; the window stays visible, and only
        // Hide lets ShowModal return.
        ModalAnswerer::PressKey(modal, Qt::Key_Escape);
        EXPECT_TRUE(window.IsVisible());
        modal.close();
        EXPECT_TRUE(window.IsVisible());
        window.Hide();
    });
    window.ShowModal();
    EXPECT_FALSE(window.IsVisible());
    // Activation comes first, then one close request for Escape and one for close.
    EXPECT_EQ(heard, (std::vector<std::string>{"activated", "close requested", "close requested"}));
}
