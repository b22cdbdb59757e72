// Closing a dialog gives the activation back to the window it came from, also where no
// window manager would.
#include "platform/windows/ActivationReturn.h"
#include "platform/windows/DialogWindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace {

class ActivationReturnTest : public testing::Test {
protected:
    ActivationReturnTest()
    {
        for (QWidget* window : {&main_, &other_}) {
            window->resize(200, 100);
            window->show();
        }
        Activate(other_);
    }

    static void Activate(QWidget& window)
    {
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    QWidget main_;
    QWidget other_;
};

TEST_F(ActivationReturnTest, TheWindowActiveWhenTheGuardWasMadeIsActiveAgainAfterIt)
{
    Activate(main_);
    {
        const ActivationReturn activation;
        Activate(other_);
    }
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main_));
}

// A message box right after a file dialog: the dialog has gone and the window system has not
// yet confirmed that the main window is active again.
TEST_F(ActivationReturnTest, AGuardMadeWhileAnActivationIsOnItsWayReturnsToThatWindow)
{
    other_.hide();
    ActivationReturn::Activate(main_);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    {
        const ActivationReturn activation;
        other_.show();
        Activate(other_);
    }
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main_));
}

TEST_F(ActivationReturnTest, AModalDialogGivesTheActivationToItsOwnerWhenItCloses)
{
    DialogWindow dialog("Dialog", 1500, 1500);
    QTimer::singleShot(0, [&dialog] {
        EXPECT_TRUE(dialog.IsVisible());
        dialog.Hide();
    });
    dialog.ShowModal(WindowHandle{&main_});
    EXPECT_TRUE(QTest::qWaitForWindowActive(&main_));
}

} // namespace
