// korvel played with a module whose texts are as long as a definition allows: New Game keeps
// the main window's size, and the windows show the long texts cut with an ellipsis while the
// module keeps them whole.
#include "LongTextModule.h"

#include "board/UPallet.h"
#include "core/MMain.h"
#include "model/IGameContext.h"
#include "model/IToken.h"
#include "platform/dialogs/DialogServices.h"
#include "platform/dialogs/ScriptedFileDialog.h"
#include "platform/dialogs/ScriptedMessageBox.h"
#include "platform/runtime/EventLoop.h"
#include "platform/windows/FrameWindow.h"
#include "platform/windows/Screen.h"
#include "support/ModalAnswerer.h"
#include "support/ProgramHome.h"
#include "support/StartedProgram.h"
#include "ui/CProgram.h"
#include "ui/mdiMain.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <string>

namespace {

constexpr std::size_t kCategoryName = std::size_t{1} << 20;
constexpr std::size_t kTitle = 30000;
constexpr std::size_t kOtherTexts = 100000;
// More than any screen shows on one line.
constexpr std::size_t kMostShown = 2000;
const std::string kEllipsis = "\u2026";

// File > New Game, as the menu runs it.
void ChooseNewGame(const mdiMain& main)
{
    auto* window = qobject_cast<QMainWindow*>(main.AsOwner().widget);
    QMenu* file = window->menuBar()->actions().front()->menu();
    emit file->aboutToShow();
    file->actions().front()->trigger();
}

// Cut to no more than a screen shows, ending in an ellipsis, after the text's start.
void ExpectCut(const std::string& shown, const std::string& start)
{
    EXPECT_LT(shown.size(), kMostShown);
    EXPECT_TRUE(shown.ends_with(kEllipsis)) << shown;
    EXPECT_NE(shown.find(start), std::string::npos) << shown;
}

} // namespace

TEST(LongTextTest, NewGameWithMegabyteNamesKeepsTheMainWindowAndShowsTheTextsCut)
{
    const ProgramHome home;
    home.WriteFile("modules/long.qxm", LongTextModule{.categoryName = kCategoryName,
                                                      .title = kTitle,
                                                      .otherTexts = kOtherTexts,
                                                      .tokensPerCategory = 2}
                                           .File());
    DialogServices::Install(std::make_shared<ScriptedMessageBox>(), std::make_shared<ScriptedFileDialog>());
    {
        const auto program = StartedProgram(home.Path());
        const mdiMain& main = *program->MainWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(main.AsOwner().widget));
        EventLoop::ProcessPending(false);
        const Twips::Rect placement = main.Frame().Placement();

        ModalAnswerer answerer;
        std::string listed;
        answerer.Queue([&](QWidget& modal) {
            listed = modal.findChild<QListWidget*>()->item(0)->text().toStdString();
            ModalAnswerer::PressKey(modal, Qt::Key_Return);
        });
        ChooseNewGame(main);
        EXPECT_EQ(answerer.Seen(), std::vector<std::string>{" New Game"});
        ASSERT_NE(GetApp()->Game(), nullptr) << "no game started";

        EXPECT_EQ(main.Frame().Placement(), placement);
        ExpectCut(listed, "Title Long");
        ExpectCut(main.Frame().Caption(), " Untitled - Zentavo [Title Long name");
        // The palette holds the names whole and widens for them to a third of the screen.
        const UPallet& palette = *main.Pallet();
        ASSERT_EQ(palette.CategoryTabs().Count(), 3);
        EXPECT_EQ(palette.CategoryTabs().Caption(3), LongTextModule::Text("Category 3", kCategoryName));
        EXPECT_LT(palette.Width(), Twips::ToPixels(Screen::Primary().width) / 2);
        ASSERT_EQ(palette.TokenButtons().ButtonCount(), 2);
        EXPECT_EQ(palette.TokenButtons().ToolTip(1), "Caption " + LongTextModule::Text("T1", kOtherTexts));
        // The tokens of a category share its name.
        const auto tokens = GetApp()->Context()->Tokens();
        EXPECT_EQ(&tokens->Item(1)->Category(), &tokens->Item(2)->Category());

        QTimer::singleShot(0, [] { EventLoop::Quit(); });
        program->Run();
    }
}
