// The main window's caption, its fixed recipients, its new-game handling and its closing.
#include "UiFixture.h"

#include "actions/CActionMgr.h"
#include "actions/TestAction.h"
#include "board/mdcBoard.h"
#include "core/CConfiguration.h"
#include "core/FBoardMdc.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/ModelTestSupport.h"
#include "platform/controls/TabStrip.h"
#include "platform/windows/FrameWindow.h"
#include "support/ModalAnswerer.h"
#include "ui/CMapTabs.h"
#include "ui/CMenuHandler.h"
#include "ui/frmMapText.h"
#include "ui/frmSplash.h"
#include "ui/mdiMain.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

namespace {

using MainWindowTest = UiFixture;

// The log records a message box as "Message " plus its text, so the closing tests expect this
// exact line (two spaces after the first sentence included) wherever the save prompt comes up.
constexpr const char* kSavePrompt = "Message The current game has been modified.  Do you want to save the changes "
                                    "to this game?";

// The caption grows in steps: the program alone, then the module in brackets, then the game's name
// in front and the active map's name at the end; MakeGame(1, 2) leaves map 1.2 active, hence
// "[1.2]".
TEST_F(MainWindowTest, CaptionNamesTheGameTheProgramTheModuleAndTheMap)
{
    main_->Show();
    EXPECT_EQ(main_->Caption(), " Zentavo");

    AddModule("A");
    GetApp()->SetContext(moduleList_->Context(1));
    // Each change is announced through the event manager before the caption is read.
    GetApp()->EventMgr()->NotifyOfNewContext(nullptr);
    EXPECT_EQ(main_->Caption(), " Zentavo [Module A]");

    const auto game = MakeGame(1, 2);
    game->SetName("Campaign");
    GetApp()->SetGame(game);
    GetApp()->EventMgr()->NotifyOfNewGame(nullptr);
    EXPECT_EQ(main_->Caption(), " Campaign - Zentavo [Module A] - [1.2]");

    game->SetName("Renamed");
    GetApp()->EventMgr()->NotifyOfGameEdit(nullptr);
    EXPECT_EQ(main_->Caption(), " Renamed - Zentavo [Module A] - [1.2]");
}

// Positions 4 to 9 map onto the six menus in the order of CMenuBar::Menu, so position 4 is menu 0
// and position 9 is menu 5; position 10 lies past the end and gives nothing.
TEST_F(MainWindowTest, FixedRecipientsAreTheWindowThenTheOthersInTheirOrder)
{
    EXPECT_EQ(main_->FixedRecipient(1).get(), static_cast<IGameEventListener*>(main_.get()));
    ASSERT_NE(main_->BoardMdc(), nullptr);
    EXPECT_EQ(main_->FixedRecipient(2), std::dynamic_pointer_cast<IGameEventListener>(main_->BoardMdc()));
    EXPECT_NE(std::dynamic_pointer_cast<frmMapText>(main_->FixedRecipient(3)), nullptr);
    for (int position = 4; position <= 9; ++position) {
        const std::shared_ptr<IGameEventListener> handler =
            main_->MenuHandler(static_cast<CMenuBar::Menu>(position - 4));
        EXPECT_EQ(main_->FixedRecipient(position), handler) << position;
    }
    EXPECT_EQ(main_->FixedRecipient(10), nullptr);
}

// Both rounds start from a history of exactly one action, so the count of 0 shows that the
// new-game notice emptied it, whether the new game is a game or nothing.
TEST_F(MainWindowTest, ANewGameEventClearsTheUndoHistoryAlsoWithoutAGame)
{
    const auto actions = std::make_shared<std::vector<std::string>>();
    for (const bool withGame : {true, false}) {
        GetApp()->SetGame(MakeGame(1, 1));
        GetApp()->ActionMgr()->Execute(std::make_shared<TestAction>("edit", actions));
        ASSERT_EQ(GetApp()->ActionMgr()->Actions().Count(), 1);
        GetApp()->SetGame(withGame ? MakeGame(1, 1) : nullptr);
        GetApp()->EventMgr()->NotifyOfNewGame(nullptr);
        EXPECT_EQ(GetApp()->ActionMgr()->Actions().Count(), 0) << withGame;
    }
}

// The left pane follows the module, but dragging needs a game as well; once the game goes, the
// pane hides again even though the module is still set.
TEST_F(MainWindowTest, ThePaletteShowsWithAModuleAndDragsOnlyWithAModuleAndAGame)
{
    EXPECT_FALSE(main_->Frame().LeftPaneVisible());
    EXPECT_FALSE(mdiMain::DragAllowed());

    AddModule("A");
    GetApp()->SetContext(moduleList_->Context(1));
    GetApp()->EventMgr()->NotifyOfNewContext(nullptr);
    EXPECT_TRUE(main_->Frame().LeftPaneVisible());
    EXPECT_FALSE(mdiMain::DragAllowed());

    GetApp()->SetGame(MakeGame(1, 1));
    GetApp()->EventMgr()->NotifyOfNewGame(nullptr);
    EXPECT_TRUE(mdiMain::DragAllowed());

    GetApp()->SetGame(nullptr);
    GetApp()->EventMgr()->NotifyOfNewGame(nullptr);
    EXPECT_FALSE(main_->Frame().LeftPaneVisible());
    EXPECT_FALSE(mdiMain::DragAllowed());
}

// The two windows show the same icon only if their cache keys are equal; Escape closes the about
// box, and AllAnswered confirms that the modal really appeared.
TEST_F(MainWindowTest, AWindowShownOverTheMainWindowTakesItsIcon)
{
    main_->Show();
    const QWidget* window = main_->AsOwner().widget;
    ASSERT_FALSE(window->windowIcon().isNull());
    frmSplash about;
    ModalAnswerer answerer;
    answerer.Queue([window](QWidget& modal) {
        EXPECT_EQ(modal.windowIcon().cacheKey(), window->windowIcon().cacheKey());
        ModalAnswerer::PressKey(modal, Qt::Key_Escape);
    });
    about.Display();
    EXPECT_TRUE(answerer.AllAnswered());
}

class ClosingTest : public UiFixture {
protected:
    void SetUp() override
    {
        UiFixture::SetUp();
        main_->Show();
        // The activation commits too: it comes before the tests' steps.
        EXPECT_TRUE(QTest::qWaitForWindowActive(main_->AsOwner().widget));
        // The commit hook is set after activation, so the log holds only the commits made by each
        // test's own steps.
        main_->SetPendingEditCommit([this] { log_.push_back("Commit"); });
    }
    // Opens a game of the current module with one edit in its history.
    void OpenModifiedGame()
    {
        game_ = MakeGame(1, 1);
        game_->SetName("Campaign");
        AddModule("A");
        Open("A", game_);
        // The action logs to a log of its own, so only the one edit in the history marks the game
        // as modified, and that is what makes Unload ask to save.
        GetApp()->ActionMgr()->Execute(std::make_shared<TestAction>("edit", std::make_shared<CallLog>()));
        // Opening the game leaves entries in the log; clearing them lets the tests see only the
        // closing steps.
        log_.clear();
    }

    std::shared_ptr<CGame> game_;
};

TEST_F(ClosingTest, CancelInTheSavePromptKeepsTheWindowTheGameAndItsHistory)
{
    OpenModifiedGame();
    // The scripted message box takes the queued answer for the next prompt it shows.
    messages_->answers.push_back(MessageBoxResult::Cancel);
    main_->Unload();
    EXPECT_TRUE(main_->Frame().IsVisible());
    EXPECT_EQ(GetApp()->Game(), game_);
    EXPECT_EQ(GetApp()->ActionMgr()->Actions().Count(), 1);
    // The pending text is committed before the prompt is shown.
    EXPECT_EQ(TakeLog(), (CallLog{"Commit", kSavePrompt}));
}

TEST_F(ClosingTest, NoInTheSavePromptReleasesTheGameAndTellsEveryoneButTheWindow)
{
    OpenModifiedGame();
    messages_->answers.push_back(MessageBoxResult::No);
    main_->Unload();
    EXPECT_FALSE(main_->Frame().IsVisible());
    EXPECT_EQ(GetApp()->Game(), nullptr);
    // "NewGame none" comes from a listener other than the window, after the No answer has released
    // the game.
    EXPECT_EQ(TakeLog(), (CallLog{"Commit", kSavePrompt, "NewGame none"}));
    // The main window was the source: its history is untouched until the root goes.
    EXPECT_EQ(GetApp()->ActionMgr()->Actions().Count(), 1);
}

// The first Unload has no module and the second has a module but no game, so the log holds one
// commit for each and no prompt.
TEST_F(ClosingTest, WithoutAGameOrWithoutAModuleTheWindowClosesWithoutAPrompt)
{
    main_->Unload();
    EXPECT_FALSE(main_->Frame().IsVisible());

    main_->Show();
    AddModule("A");
    GetApp()->SetContext(moduleList_->Context(1));
    main_->Unload();
    EXPECT_FALSE(main_->Frame().IsVisible());
    // Each Unload commits once.
    EXPECT_EQ(TakeLog(), (CallLog{"Commit", "Commit"}));
}

TEST_F(ClosingTest, UnloadStoresTheNormalPlacementOrOnlyTheState)
{
    main_->Frame().SetWindowState(FrameWindow::State::Normal);
    // The third value is the width, and it is stored as text in the "mdiMain" section; State "0"
    // stands for the Normal state set just before.
    main_->Frame().SetPlacement({1500, 1500, 9000, 6000});
    main_->UnloadWindow();
    const auto config = GetApp()->Config();
    EXPECT_EQ(config->GetValue("mdiMain", "Width", ""), "9000");
    EXPECT_EQ(config->GetValue("mdiMain", "State", ""), "0");
    // Unloading the window also lets go of its popup menu.
    EXPECT_EQ(main_->PopupMenu(), nullptr);
}

} // namespace

namespace {

// The texts of the visible top-level menus and of the visible items of one of them.
std::vector<std::string> VisibleTexts(const QList<QAction*>& actions)
{
    std::vector<std::string> texts;
    for (const QAction* action : actions) {
        if (action->isVisible()) {
            // Hidden actions are skipped and each separator becomes "-", so the expected lists
            // show only what a player would see.
            texts.push_back(action->isSeparator() ? "-" : action->text().toStdString());
        }
    }
    return texts;
}

TEST_F(MainWindowTest, TheMenuBarShowsTheMenusOfTheHandlersAndCommandsCommitPendingTextFirst)
{
    main_->SetPendingEditCommit([this] { log_.push_back("Commit"); });
    auto* window = qobject_cast<QMainWindow*>(main_->AsOwner().widget);
    ASSERT_NE(window, nullptr);
    const QList<QAction*> menus = window->menuBar()->actions();
    EXPECT_EQ(VisibleTexts(menus), (std::vector<std::string>{"&File", "&Action", "&View", "&Game", "&Tools", "&Help"}));

    QMenu* file = menus[0]->menu();
    // The File menu's items are made ready when it opens; opening it also commits, which is the
    // first of the three commits expected below.
    emit file->aboutToShow();
    const QList<QAction*> items = file->actions();
    EXPECT_EQ(VisibleTexts(items), (std::vector<std::string>{"&New Game", "&Open Game...", "-", "&Save Game",
                                                             "Save Game &As...", "-", "E&xit"}));
    // items counts hidden actions too, so indexes 3 and 6 are Save Game and Exit only while no
    // hidden item comes before them.
    EXPECT_FALSE(items[3]->isEnabled()); // no game to save

    main_->Show();
    items[6]->trigger(); // Exit
    EXPECT_FALSE(main_->Frame().IsVisible());
    // When the menu opens, before the command and before the close.
    EXPECT_EQ(TakeLog(), (CallLog{"Commit", "Commit", "Commit"}));
}

TEST_F(MainWindowTest, PendingTextIsCommittedWhenTheWindowIsActivatedOrTheBoardOrTheTabStripIsPressed)
{
    main_->SetPendingEditCommit([this] { log_.push_back("Commit"); });
    QWidget* window = main_->AsOwner().widget;
    QEvent activation(QEvent::WindowActivate);
    // The activation is sent straight to the window, so the commit does not wait for a window
    // manager.
    QApplication::sendEvent(window, &activation);
    EXPECT_EQ(TakeLog(), CallLog{"Commit"});
    std::dynamic_pointer_cast<mdcBoard>(main_->BoardMdc())->MouseDown(1, 0, 10.0, 10.0);
    EXPECT_EQ(TakeLog(), CallLog{"Commit"});
    // Without a window manager a click on another map's tab activates nothing: the press commits.
    QWidget* tabs = main_->MapTabs().Strip().Widget();
    ASSERT_NE(tabs, nullptr);
    QTest::mousePress(tabs, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(TakeLog(), CallLog{"Commit"});
}

TEST_F(MainWindowTest, TheMapTextWindowCommitsTypedTextBeforeTheCloseAndGoesFirstAtUnload)
{
    // The map text window is fixed recipient 3 and is loaded together with the main window.
    const auto mapText = std::dynamic_pointer_cast<frmMapText>(main_->FixedRecipient(3));
    ASSERT_NE(mapText, nullptr);
    EXPECT_TRUE(mapText->IsLoaded());
    const auto game = MakeGame(1, 1);
    AddModule("A");
    Open("A", game);
    mapText->Show();
    QPlainTextEdit* box = nullptr;
    // The window is found by its title among the top-level windows.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == "Map Text") {
            box = window->findChild<QPlainTextEdit*>();
        }
    }
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, "Orders");
    // Nothing else changed the game: the prompt comes because the text became an edit first.
    messages_->answers.push_back(MessageBoxResult::No);
    main_->Unload();
    EXPECT_EQ(game->ActiveMapGroup()->ActiveMap()->Text(), "Orders");
    // Exactly one message was shown, and it was the save prompt answered No; a second message here
    // would mean the typed text was handled twice.
    EXPECT_EQ(messages_->shown.size(), 1u);
    EXPECT_FALSE(main_->Frame().IsVisible());
    // Unload only hides the main window; UnloadWindow is the step that also unloads the map text
    // window.
    main_->UnloadWindow();
    EXPECT_FALSE(mapText->IsLoaded());
}

} // namespace
