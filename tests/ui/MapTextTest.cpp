// The map text window in its real window on the offscreen platform: when typing becomes an
// edit of the map, what the window shows, and where it stands.
#include "WindowFixture.h"

#include "actions/CActionMgr.h"
#include "actions/IAction.h"
#include "core/CConfiguration.h"
#include "core/MMain.h"
#include "model/CGameEventMgr.h"
#include "platform/geometry/Twips.h"
#include "platform/pictures/WindowsColor.h"
#include "ui/frmMapText.h"

#include <QApplication>
#include <QClipboard>
#include <QPalette>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>

#include <functional>

namespace {

class MapTextTest : public WindowFixture {
public:
    // Shows the main window and waits for its activation before the form registers with the event
    // manager and loads, so every test starts with the main window active; the destructor undoes
    // these steps in reverse order, unloading before unregistering.
    MapTextTest()
    {
        mainMdi->Show();
        EXPECT_TRUE(BecomesActive(mainMdi->window));
        GetApp()->EventMgr()->Register(mapText);
        mapText->Load();
    }
    ~MapTextTest() override
    {
        mapText->Unload();
        GetApp()->EventMgr()->Unregister(mapText);
    }

    QWidget& Window() const { return *Box().window(); }
    // Finds the top-level widget titled "Map Text" and returns the first plain text edit inside
    // it, throwing when no such window exists; it is static so the row lambdas can call it without
    // the fixture.
    static QPlainTextEdit& Box()
    {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->windowTitle() == "Map Text") {
                return *window->findChild<QPlainTextEdit*>();
            }
        }
        throw std::runtime_error("no map text window");
    }

    // Shows the window and waits until it is active, as a user's click into it.
    void Enter() const
    {
        mapText->Show();
        Window().activateWindow();
        EXPECT_TRUE(BecomesActive(Window()));
    }
    // Clicks into the main window.
    void Leave() const
    {
        mainMdi->window.activateWindow();
        EXPECT_TRUE(BecomesActive(mainMdi->window));
    }
    // The window is the application's active window once the events have run; a tool
    // window without an owning widget counts as active at once by its own account.
    static bool BecomesActive(QWidget& window)
    {
        // qWaitFor keeps processing events until the predicate holds or its timeout passes, and
        // returns false on timeout so the calling EXPECT_TRUE fails.
        return QTest::qWaitFor([&window] { return QApplication::activeWindow() == &window; });
    }
    static void Type(const QString& keys)
    {
        // Moves the cursor to the end so the keys are added to the present text, whereas Replace
        // selects everything so the first key replaces it.
        Box().moveCursor(QTextCursor::End);
        QTest::keyClicks(&Box(), keys);
    }
    static void Replace(const QString& keys)
    {
        Box().selectAll();
        QTest::keyClicks(&Box(), keys);
    }

    // Lists the captions of the undo history in order, reading its positions from 1 up to Count.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> captions;
        for (int i = 1; i <= History().Actions().Count(); ++i) {
            captions.push_back(History().Actions().Item(i)->Caption());
        }
        return captions;
    }
    std::shared_ptr<CMap> ActiveMap() const { return MapAt(2, 3); }

    std::shared_ptr<frmMapText> mapText = std::make_shared<frmMapText>();
};

// One commit scenario: the map's text before, what the user does, and the expected map text,
// history captions and dirty count afterwards.
struct CommitRow {
    const char* why;
    std::string before;
    std::function<void(MapTextTest&)> user;
    std::string after;
    std::vector<std::string> entries;
    // The game's dirty counter after the row; it can differ from the number of history entries,
    // because two commits merged into one entry still count 2.
    int dirty;
};

} // namespace

TEST_F(MapTextTest, TypingBecomesOneEditWhenTheWindowLosesTheActivation)
{
    const std::vector<CommitRow> rows{
        // clang-format off
        {"typing then clicking the main window", "Old",
         [](MapTextTest& test) {
             test.Enter();
             MapTextTest::Replace("Rain");
             test.Leave();
         },
         "Rain", {"Edit Map Text"}, 1},
        {"entering and leaving without typing", "Old",
         [](MapTextTest& test) {
             test.Enter();
             test.Leave();
         },
         "Old", {}, 0},
        {"typing and then restoring the old text", "Old",
         [](MapTextTest& test) {
             test.Enter();
             // Typing "er" and deleting it again leaves "Old", so leaving finds no change: no
             // entry and dirty 0.
             MapTextTest::Type("er");
             QTest::keyClick(&MapTextTest::Box(), Qt::Key_Backspace);
             QTest::keyClick(&MapTextTest::Box(), Qt::Key_Backspace);
             test.Leave();
         },
         "Old", {}, 0},
        {"two commits on one map merge into one entry", "Old",
         [](MapTextTest& test) {
             // Two visits with typing produce two commits on the same map; the history shows one
             // merged entry while dirty rises to 2.
             test.Enter();
             MapTextTest::Type(" rain");
             test.Leave();
             test.Enter();
             MapTextTest::Type(" mud");
             test.Leave();
         },
         "Old rain mud", {"Edit Map Text"}, 2},
        {"a new line is stored as CR LF", "Old",
         [](MapTextTest& test) {
             test.Enter();
             QTest::keyClick(&MapTextTest::Box(), Qt::Key_End);
             // The box holds the new line as "\n", but the map receives "Old\r\nNew".
             QTest::keyClick(&MapTextTest::Box(), Qt::Key_Return);
             MapTextTest::Type("New");
             test.Leave();
         },
         "Old\r\nNew", {"Edit Map Text"}, 1},
        {"a text with CR LF is no edit when left as it was", "Line 1\r\nLine 2",
         [](MapTextTest& test) {
             // The box shows CR LF as "\n", so leaving without typing must compare the text after
             // the same conversion, or an untouched text would count as an edit.
             test.Enter();
             test.Leave();
         },
         "Line 1\r\nLine 2", {}, 0},
        {"nor one with bare line feeds or carriage returns", "Line 1\nLine 2\rLine 3",
         [](MapTextTest& test) {
             test.Enter();
             test.Leave();
         },
         "Line 1\nLine 2\rLine 3", {}, 0},
        {"hiding the active window commits", "Old",
         [](MapTextTest& test) {
             test.Enter();
             MapTextTest::Replace("Rain");
             // Hiding the active window commits at once, so the later Leave finds nothing pending
             // and the row still has one entry.
             test.mapText->Hide();
             test.Leave();
         },
         "Rain", {"Edit Map Text"}, 1},
        {"the main window's commit before a command, the activation left as it is", "Old",
         [](MapTextTest& test) {
             test.Enter();
             MapTextTest::Replace("Rain");
             // The second call finds nothing pending, so the row ends with one entry and dirty 1,
             // and the window keeps its activation.
             test.mapText->CommitPendingText();
             test.mapText->CommitPendingText();
         },
         "Rain", {"Edit Map Text"}, 1},
        // clang-format on
    };
    for (const CommitRow& row : rows) {
        SCOPED_TRACE(row.why);
        // Each row clears the history and the dirty count, sets the starting text and hides the
        // window, so no row depends on the state an earlier row left behind.
        History().Clear();
        game->SetDirty(0);
        ActiveMap()->SetText(row.before);
        mapText->Hide();
        row.user(*this);
        EXPECT_EQ(ActiveMap()->Text(), row.after) << row.why;
        EXPECT_EQ(Entries(), row.entries) << row.why;
        EXPECT_EQ(game->Dirty(), row.dirty) << row.why;
        EXPECT_EQ(Box().toPlainText().toStdString(),
                  QString::fromStdString(row.after).replace("\r\n", "\n").replace('\r', '\n').toStdString())
            << row.why;
    }
}

// The two commits merge into one entry, so a single Undo goes from "Rain and mud" back to "Old"
// and lowers dirty from 2 to 0, and Redo restores the merged text in the box.
TEST_F(MapTextTest, UndoGivesTheOldTextBackAndTheWindowShowsIt)
{
    ActiveMap()->SetText("Old");
    Enter();
    Replace("Rain");
    Leave();
    Enter();
    Type(" and mud");
    Leave();
    ASSERT_EQ(game->Dirty(), 2);
    History().Undo();
    EXPECT_EQ(ActiveMap()->Text(), "Old");
    EXPECT_EQ(Box().toPlainText(), "Old");
    EXPECT_EQ(game->Dirty(), 0);
    History().Redo();
    EXPECT_EQ(Box().toPlainText(), "Rain and mud");
}

TEST_F(MapTextTest, AProtectedMapIsReadOnlyButAMapOfAFrozenGroupIsNot)
{
    // Converts the system colour constants so they can be compared with the box's palette: button
    // face for read-only, window background for editable.
    const QColor buttonFace = FromWindowsColor(WindowsColor::kButtonFace);
    const QColor window = FromWindowsColor(WindowsColor::kWindowBackground);
    ActiveMap()->SetText("Orders");
    ActiveMap()->SetFrozen(true);
    Enter();
    // A frozen map makes the box read-only, so the typed "x" is dropped and leaving records no
    // entry.
    EXPECT_TRUE(Box().isReadOnly());
    EXPECT_EQ(Box().palette().color(QPalette::Base), buttonFace);
    Type("x");
    Leave();
    EXPECT_EQ(ActiveMap()->Text(), "Orders");
    EXPECT_EQ(History().Actions().Count(), 0);

    ActiveMap()->SetFrozen(false);
    // With the map unfrozen and only its group frozen, the box is editable and "!" is committed.
    game->ActiveMapGroup()->SetFrozen(true);
    Enter();
    EXPECT_FALSE(Box().isReadOnly());
    EXPECT_EQ(Box().palette().color(QPalette::Base), window);
    Type("!");
    Leave();
    EXPECT_EQ(ActiveMap()->Text(), "Orders!");
}

TEST_F(MapTextTest, SwitchingToAMapWithTextShowsTheWindow)
{
    MapAt(2, 1)->SetText("Map one");
    // Switches the active group's map and sends the event with the old and new ids.
    const auto switchTo = [this](int position) {
        const auto old = game->ActiveMapGroup()->ActiveMap();
        game->ActiveMapGroup()->SwitchTo(MapAt(2, position));
        GetApp()->EventMgr()->NotifyOfMapSwitch(old->Id(), MapAt(2, position)->Id(), nullptr);
    };
    switchTo(2); // no text: a hidden window stays hidden
    EXPECT_FALSE(mapText->Visible());
    switchTo(1);
    // Switching to a map that has text shows the hidden window.
    EXPECT_TRUE(mapText->Visible());
    EXPECT_EQ(Box().toPlainText(), "Map one");
    switchTo(2); // a visible window is emptied, not hidden
    EXPECT_TRUE(mapText->Visible());
    EXPECT_EQ(Box().toPlainText(), "");
}

TEST_F(MapTextTest, AfterAGroupSwitchTheTextOfTheNewMapComesWithTheActivation)
{
    ActiveMap()->SetText("Newer group");
    MapAt(1, 3)->SetText("Older group");
    Enter();
    Leave();
    // Switches to the first group and announces the change from "G2" to "G1"; while inactive the
    // box keeps the old map's text, the new text arrives only on Enter, and no edit is recorded.
    game->SwitchTo(game->MapGroups().Item(1));
    GetApp()->EventMgr()->NotifyOfGroupSwitch("G2", "G1", nullptr);
    EXPECT_EQ(Box().toPlainText(), "Newer group");
    Enter();
    EXPECT_EQ(Box().toPlainText(), "Older group");
    Leave();
    EXPECT_EQ(History().Actions().Count(), 0);
}

TEST_F(MapTextTest, ClosingTheGameHidesTheWindow)
{
    Enter();
    GetApp()->SetGame(nullptr);
    // With no game set, the new-game event hides the window; the next line restores the fixture's
    // game.
    GetApp()->EventMgr()->NotifyOfNewGame(nullptr);
    EXPECT_FALSE(mapText->Visible());
    GetApp()->SetGame(game);
}

TEST_F(MapTextTest, TheAltKeyGivesTheMainWindowTheFocusAndSoCommits)
{
    ActiveMap()->SetText("Old");
    Enter();
    Replace("Rain");
    // One Alt press gives the main window one focus call and the activation, and that change of
    // activation commits "Rain".
    QTest::keyClick(&Box(), Qt::Key_Alt);
    EXPECT_TRUE(BecomesActive(mainMdi->window));
    EXPECT_EQ(mainMdi->focusCalls, 1);
    EXPECT_EQ(ActiveMap()->Text(), "Rain");
}

TEST_F(MapTextTest, TheCloseBoxSavesThePlacementHidesAndCommits)
{
    ActiveMap()->SetText("Old");
    Enter();
    Replace("Rain");
    Window().setGeometry(100, 120, 300, 200);
    // The close box hides the window but leaves the form loaded, and it stores the placement in
    // twips under "frmMapText"; Settle lets the close events run first.
    Window().close();
    Settle();
    EXPECT_FALSE(mapText->Visible());
    EXPECT_TRUE(mapText->IsLoaded());
    EXPECT_EQ(ActiveMap()->Text(), "Rain");
    const auto config = GetApp()->Config();
    EXPECT_EQ(config->GetValue("frmMapText", "Left", ""), std::to_string(Twips::FromPixels(100)));
    EXPECT_EQ(config->GetValue("frmMapText", "Top", ""), std::to_string(Twips::FromPixels(120)));
    EXPECT_EQ(config->GetValue("frmMapText", "Width", ""), std::to_string(Twips::FromPixels(300)));
    EXPECT_EQ(config->GetValue("frmMapText", "Height", ""), std::to_string(Twips::FromPixels(200)));

    // Shown again, it stands where it was; a new window after a restart too.
    mapText->Show();
    // Showing the window again restores the stored rectangle, and a fresh Load reads the same
    // values back from the configuration.
    EXPECT_EQ(Window().geometry(), QRect(100, 120, 300, 200));
    mapText->Unload();
    mapText->Load();
    mapText->Show();
    EXPECT_EQ(Window().geometry(), QRect(100, 120, 300, 200));
}

TEST_F(MapTextTest, PlacementWithoutUsableSettingsIsCentredAndTheWidthStaysAtLeast250Pixels)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Without usable settings, the default is 350 by 250 pixels centred on the primary screen; on
    // a 1920 by 1080 screen that gives (785, 415).
    const QRect centred((screen.width() - 350) / 2, (screen.height() - 250) / 2, 350, 250);
    const auto config = GetApp()->Config();
    const struct {
        const char* why;
        std::vector<std::pair<const char*, const char*>> stored;
    } rows[] = {
        {"nothing stored", {}},
        {"not numbers", {{"Left", "x"}, {"Top", "1.5e"}, {"Width", ""}, {"Height", "tall"}}},
        {"off every screen", {{"Left", "-300000"}, {"Top", "-300000"}, {"Width", "4500"}, {"Height", "3000"}}},
        {"no size", {{"Left", "1500"}, {"Top", "1500"}, {"Width", "0"}, {"Height", "3000"}}},
    };
    for (const auto& row : rows) {
        // Each row first empties all four keys and then writes only its own values, so no row
        // inherits an earlier row's placement; Unload and Load make the form read them again.
        for (const char* key : {"Left", "Top", "Width", "Height"}) {
            config->SetValue("frmMapText", key, "");
        }
        for (const auto& [key, value] : row.stored) {
            config->SetValue("frmMapText", key, value);
        }
        mapText->Unload();
        mapText->Load();
        mapText->Show();
        EXPECT_EQ(Window().geometry(), centred) << row.why;
    }
    // Resizing to 100 by 40 leaves the height at 40 but raises the width to the 250-pixel minimum.
    Window().resize(100, 40);
    Settle();
    EXPECT_EQ(Window().width(), 250);
    EXPECT_EQ(Window().height(), 40);
}

TEST_F(MapTextTest, TheBoxTakesNoMoreThanAGameFileHoldsCountingALineBreakAsTwo)
{
    // 32760 characters leave room for 7 more in the file; of the pasted "12345\n78", the six
    // characters "12345\n" count as 7 because the line break counts as two, so "78" is dropped and
    // a second paste adds nothing.
    const std::string nearlyFull(32760, 'a');
    ActiveMap()->SetText(nearlyFull);
    Enter();
    Box().moveCursor(QTextCursor::End);
    // Of a paste past the room the box keeps what fits: the line break takes the last two.
    QApplication::clipboard()->setText("12345\n78");
    Box().paste();
    EXPECT_EQ(Box().toPlainText().size(), 32766); // 32767 in the file
    Box().paste();
    EXPECT_EQ(Box().toPlainText().size(), 32766);
    Leave();
    // The stored line break becomes CR LF, matching the 32767 characters counted in the box.
    EXPECT_EQ(ActiveMap()->Text(), nearlyFull + "12345\r\n");
}
