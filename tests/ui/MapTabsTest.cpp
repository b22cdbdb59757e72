// The map tabs of the main window: their order, their following of the map events, and the
// only two ways to select one: a click strictly inside a tab and a map switch elsewhere.
#include "UiFixture.h"

#include "actions/CActionAddUnit.h"
#include "actions/CActionDeleteUnit.h"
#include "actions/CActionEditMap.h"
#include "actions/CActionMgr.h"
#include "actions/CActionMoveUnit.h"
#include "actions/CActionNewMap.h"
#include "actions/CActionResetAllMoved.h"
#include "board/UPallet.h"
#include "board/mdcBoard.h"
#include "core/IPersistMgr.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CMapLock.h"
#include "model/ModelTestSupport.h"
#include "model/TestToken.h"
#include "platform/controls/TabStrip.h"
#include "platform/dialogs/DialogServices.h"
#include "ui/CMapTabs.h"
#include "ui/mdiMain.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class MapTabsTest : public UiFixture {
public:
    void SetUp() override
    {
        UiFixture::SetUp();
        game_ = MakeGame(1, 3); // maps M1.1, M1.2, M1.3 named 1.1, 1.2, 1.3; 1.3 active
        game_->SetName("GAME");
        AddModule("A");
        Open("A", game_);
        main_->Invoke(1, "");
    }

    TabStrip& Strip() { return main_->MapTabs().Strip(); }
    QWidget& Bar() { return *Strip().Widget(); }
    QRect TabRect(int position)
    {
        const TabStrip::Rect tab = Strip().TabRect(position);
        return {tab.left, tab.top, tab.width, tab.height};
    }
    std::vector<std::string> Keys()
    {
        std::vector<std::string> keys;
        for (int position = 1; position <= Strip().Count(); ++position) {
            keys.push_back(Strip().KeyAt(position));
        }
        return keys;
    }
    std::shared_ptr<CMapGroup> Group() const { return game_->ActiveMapGroup(); }
    std::string ActiveMapId() const { return Group()->ActiveMap()->Id(); }
    void PressAt(QPoint at)
    {
        QTest::mousePress(&Bar(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(&Bar(), Qt::LeftButton, Qt::NoModifier, at);
    }
    QPoint CentreOf(const std::string& key) { return TabRect(Strip().PositionOf(key)).center(); }
    std::string BoardMapId() const { return std::dynamic_pointer_cast<mdcBoard>(main_->BoardMdc())->ShownMapId(); }
    // The item of the menu (0 for File) whose caption begins with the text, its menu opened
    // as a click opens it; empty when there is none.
    QAction* MenuItem(int menu, const QString& caption)
    {
        auto* window = qobject_cast<QMainWindow*>(main_->AsOwner().widget);
        QMenu* opened = window->menuBar()->actions()[menu]->menu();
        emit opened->aboutToShow();
        for (QAction* item : opened->actions()) {
            if (item->text().startsWith(caption)) {
                return item;
            }
        }
        return nullptr;
    }

    // A game of the maps 1.1, 1.2 and 1.3, each with one unit captioned with its name, 1.3
    // shown and the others swapped out to their cache files.
    void OpenGameInCacheFiles()
    {
        auto& module = *moduleList_->modules.front();
        if (module.Tokens()->Count() == 0) {
            module.Tokens()->AddItem(std::make_shared<TestToken>("INF", 1));
        }
        game_ = MakeGame(1, 3);
        game_->SetName("GAME");
        for (const auto& map : Group()->Maps()) {
            map->AquireLock();
            map->Units()->AddItem(MakeUnit("U" + map->Id(), module.Tokens()->Item(1), 1, 2, map->Name()));
            map->ReleaseLock();
        }
        Open("A", game_);
        main_->Invoke(1, "");
    }
    // Saves go to "game.qxf" in the test's folder.
    void NameTheGameFile()
    {
        game_->SetDirectory(folder_.Path());
        game_->SetFile("game");
        game_->SetExtension("qxf");
    }
    // The unit captions of each map of the game's one group, oldest map first.
    static std::vector<std::vector<std::string>> Captions(const CGame& game)
    {
        std::vector<std::vector<std::string>> maps;
        for (const auto& map : game.ActiveMapGroup()->Maps()) {
            map->AquireLock();
            maps.emplace_back();
            for (const auto& unit : *map->Units()) {
                maps.back().push_back(unit->Caption());
            }
            map->ReleaseLock();
        }
        return maps;
    }

    std::shared_ptr<CGame> game_;
    TempDir folder_;
};

TEST_F(MapTabsTest, TabsRunNewestFirstWithTheActiveMapSelectedAndHighlighted)
{
    EXPECT_EQ(Keys(), (std::vector<std::string>{"M1.3", "M1.2", "M1.1"}));
    EXPECT_EQ(Strip().Caption("M1.3"), "1.3");
    EXPECT_EQ(Strip().SelectedKey(), "M1.3");
    EXPECT_TRUE(Strip().Highlighted("M1.3"));
    EXPECT_FALSE(Strip().Highlighted("M1.2"));
    EXPECT_TRUE(Strip().ContainerVisible());
}

TEST_F(MapTabsTest, TheStripLiesBesideThePaletteAndItsContainerFitsTheTabs)
{
    const TabStrip::Rect strip = Strip().StripPlace();
    EXPECT_EQ(strip.left, main_->Pallet()->Width());
    EXPECT_EQ(strip.top, 0);
    EXPECT_EQ(strip.width, Strip().ContainerWidth() - main_->Pallet()->Width());
    EXPECT_EQ(Strip().ContainerHeight(), Strip().TabRect(1).height + 5);
}

TEST_F(MapTabsTest, AddedMapGoesInFrontRemovedMapGoesAndAMissingTabIsIgnored)
{
    Group()->Maps().AddItem(MakeMap("M1.4", "1.4"));
    GetApp()->EventMgr()->NotifyOfMapAdd("ignored", nullptr);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"M1.4", "M1.3", "M1.2", "M1.1"}));
    EXPECT_EQ(Strip().SelectedKey(), "M1.3"); // adding selects nothing

    GetApp()->EventMgr()->NotifyOfMapDelete("M1.2", nullptr);
    GetApp()->EventMgr()->NotifyOfMapDelete("NO-SUCH-MAP", nullptr);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"M1.4", "M1.3", "M1.1"}));
    // The test's own three broadcasts and nothing more.
    EXPECT_EQ(TakeLog(), (CallLog{"MapAdd", "MapDelete M1.2", "MapDelete NO-SUCH-MAP"}));
}

TEST_F(MapTabsTest, RenamingAMapOfTheGroupChangesItsTabAndTheCaptionButAnotherGroupsMapChangesNothing)
{
    Group()->ActiveMap()->SetName("Turn 3");
    GetApp()->EventMgr()->NotifyOfMapEdit("M1.3", nullptr);
    EXPECT_EQ(Strip().Caption("M1.3"), "Turn 3");
    EXPECT_EQ(main_->Caption(), " GAME - Zentavo [Module A] - [Turn 3]");

    // A map of an older group has no tab here.
    GetApp()->EventMgr()->NotifyOfMapEdit("M0.1", nullptr);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"M1.3", "M1.2", "M1.1"}));
    EXPECT_EQ(Strip().Caption("M1.3"), "Turn 3");
}

TEST_F(MapTabsTest, ClickInsideATabSwitchesTheMapAndTellsTheOthersOnce)
{
    PressAt(CentreOf("M1.1"));
    EXPECT_EQ(ActiveMapId(), "M1.1");
    EXPECT_EQ(Strip().SelectedKey(), "M1.1");
    EXPECT_EQ(TakeLog(), (CallLog{"MapSwitch M1.3 M1.1"}));
    EXPECT_EQ(main_->Caption(), " GAME - Zentavo [Module A] - [1.1]");
    EXPECT_TRUE(Strip().Highlighted("M1.1"));
    EXPECT_FALSE(Strip().Highlighted("M1.3"));
    EXPECT_FALSE(main_->MapTabs().TabSelectAllowed());
}

TEST_F(MapTabsTest, ClicksThatSelectNothing)
{
    struct Row {
        const char* name;
        std::function<QPoint(MapTabsTest&)> where;
    };
    const Row rows[] = {
        {"the selected tab", [](MapTabsTest& test) { return test.CentreOf("M1.3"); }},
        {"beside the tabs",
         [](MapTabsTest& test) {
             const QRect last = test.TabRect(test.Strip().Count());
             return QPoint(last.right() + 20, last.center().y());
         }},
        {"the border line of a tab",
         [](MapTabsTest& test) {
             const QRect tab = test.TabRect(2);
             return QPoint(tab.left(), tab.center().y());
         }},
    };
    Bar().resize(Bar().sizeHint().width() + 100, Bar().height());
    for (const Row& row : rows) {
        PressAt(row.where(*this));
        EXPECT_EQ(ActiveMapId(), "M1.3") << row.name;
        EXPECT_TRUE(TakeLog().empty()) << row.name;
    }
}

TEST_F(MapTabsTest, KeysAndTheWheelDoNotChangeTheMap)
{
    QTest::keyClick(&Bar(), Qt::Key_Right);
    QTest::keyClick(&Bar(), Qt::Key_Left);
    QWheelEvent wheel(QPointF(5, 5), Bar().mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&Bar(), &wheel);
    EXPECT_EQ(ActiveMapId(), "M1.3");
    EXPECT_EQ(Strip().SelectedKey(), "M1.3");
    EXPECT_TRUE(TakeLog().empty());
}

// Ways a swapped-out map's cache file is damaged from outside, each with what the player
// is told of it.
struct CacheDamage {
    std::string name;
    std::function<void(const std::string&)> spoil;
    std::string told; // "changed" or "removed"
};

std::vector<CacheDamage> CacheDamages()
{
    return {
        {"a changed byte",
         [](const std::string& file) {
             std::string bytes = TempDir::ReadFile(file);
             bytes[bytes.size() / 2] ^= 1;
             std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
         },
         "changed"},
        {"cut short", [](const std::string& file) { fs::resize_file(file, fs::file_size(file) - 1); }, "changed"},
        {"removed", [](const std::string& file) { fs::remove(file); }, "removed"},
        // Opened, it would wait for a writer for good.
        {"a named pipe in its place",
         [](const std::string& file) {
             fs::remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         "changed"},
        {"a link to a copy in its place",
         [](const std::string& file) {
             fs::copy_file(file, file + ".copy");
             fs::remove(file);
             fs::create_symlink(file + ".copy", file);
         },
         "changed"},
    };
}

// The line that tells of one lost map.
std::string LostLine(const std::string& map, const std::string& told)
{
    return "The map '" + map + "' lost its pieces and arrows: the program's working copy of it was " + told +
           " outside the program.";
}

// The first line of the message as the log shows it.
std::string LostMessage(const std::string& map, const std::string& told)
{
    return "Message " + LostLine(map, told);
}

const std::string kCleared = "\nUndo and Redo were cleared.\n\n";

// A swapped-out map whose cache file was damaged from outside comes back empty at a click on
// its tab. The player is told once the board, the title and the strip show the map, the game
// counts it as a change, and the next save keeps the game with that map empty.
TEST_F(MapTabsTest, AMapWhoseCacheFileWasDamagedComesBackEmptyAtAClickAndIsToldOnceTheWindowsShowIt)
{
    // What the windows show while the message is up.
    class ShownMapRecorder final : public MessageBox {
    public:
        ShownMapRecorder(std::function<std::string()> shown, CallLog& log) : shown_(std::move(shown)), log_(log) {}
        MessageBoxResult Show(const MessageBoxRequest& request) override
        {
            log_.push_back("Message " + request.text);
            log_.push_back("Shown then: " + shown_());
            return MessageBoxResult::Ok;
        }

    private:
        std::function<std::string()> shown_;
        CallLog& log_;
    };
    const auto shown = [this] { return BoardMapId() + " " + Strip().SelectedKey() + " " + main_->Caption(); };
    DialogServices::Install(std::make_shared<ShownMapRecorder>(shown, log_), files_);
    for (const auto& damage : CacheDamages()) {
        SCOPED_TRACE(damage.name);
        OpenGameInCacheFiles();
        NameTheGameFile();
        ASSERT_TRUE(GetApp()->PersistMgr()->SaveCurrentGame());
        const auto damaged = Group()->Maps().Item(1);
        ASSERT_TRUE(damaged->SwappedOut());
        damage.spoil(damaged->CacheFile());
        EXPECT_EQ(TakeLog(), (CallLog{"Wait", "Default"}));

        PressAt(CentreOf("M1.1"));
        EXPECT_EQ(TakeLog(), (CallLog{"MapSwitch M1.3 M1.1",
                                      LostMessage("1.1", damage.told) + kCleared + "The file '" + folder_.Path() +
                                          "game.qxf' still holds the game as last saved: open it again without "
                                          "saving to go back to it.",
                                      "Shown then: M1.1 M1.1  GAME - Zentavo [Module A] - [1.1]"}));
        EXPECT_EQ(ActiveMapId(), "M1.1");
        ASSERT_NE(damaged->Units(), nullptr);
        EXPECT_EQ(damaged->Units()->Count(), 0);
        EXPECT_EQ(game_->Dirty(), 1);

        ASSERT_TRUE(GetApp()->PersistMgr()->SaveCurrentGame());
        EXPECT_EQ(game_->Dirty(), 0);
        const auto reopened = GetApp()->PersistMgr()->FileToGame(folder_.Path() + "game.qxf");
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(Captions(*reopened), (std::vector<std::vector<std::string>>{{}, {"1.2"}, {"1.3"}}));
        fs::remove(folder_.Path() + "game.qxf");
    }
    DialogServices::Install(messages_, files_);
}

// A save that finds a damaged cache file stops before the game file is touched, and says
// so: the file keeps the game as last saved, the map lost its pieces, and the next save
// writes the game with that map empty.
TEST_F(MapTabsTest, ASaveThatFindsADamagedCacheFileStopsAndKeepsTheGameFile)
{
    for (const auto& damage : CacheDamages()) {
        SCOPED_TRACE(damage.name);
        OpenGameInCacheFiles();
        NameTheGameFile();
        QAction* save = MenuItem(0, "&Save Game");
        ASSERT_NE(save, nullptr);
        save->trigger();
        const std::string saved = TempDir::ReadFile(folder_.Path() + "game.qxf");
        ASSERT_FALSE(saved.empty());
        auto rename = std::make_shared<CActionEditMap>();
        rename->Id = "M1.3";
        rename->Name = "Renamed";
        GetApp()->ActionMgr()->Execute(rename);
        damage.spoil(Group()->Maps().Item(1)->CacheFile());
        TakeLog();

        save->trigger();
        EXPECT_EQ(TakeLog(), (CallLog{"Wait", "Default", "Message The game was not saved."}));
        EXPECT_EQ(messages_->shown.back().text,
                  "The game was not saved.\n" + LostLine("1.1", damage.told) + kCleared + "The file '" +
                      folder_.Path() +
                      "game.qxf' still holds the game as last saved: open it again without saving to go back to it. "
                      "Save again to keep the game as it is now.");
        EXPECT_EQ(TempDir::ReadFile(folder_.Path() + "game.qxf"), saved);
        EXPECT_EQ(std::distance(fs::directory_iterator(folder_.Path()), fs::directory_iterator()), 1);
        EXPECT_EQ(game_->Dirty(), 2);
        EXPECT_EQ(GetApp()->ActionMgr()->Actions().Count(), 0);
        EXPECT_EQ(ActiveMapId(), "M1.3");
        EXPECT_EQ(BoardMapId(), "M1.3");

        save->trigger();
        EXPECT_EQ(TakeLog(), (CallLog{"Wait", "Default"}));
        EXPECT_EQ(game_->Dirty(), 0);
        const auto reopened = GetApp()->PersistMgr()->FileToGame(folder_.Path() + "game.qxf");
        ASSERT_NE(reopened, nullptr);
        EXPECT_EQ(Captions(*reopened), (std::vector<std::vector<std::string>>{{}, {"1.2"}, {"1.3"}}));
        fs::remove(folder_.Path() + "game.qxf");
    }
}

// The message says what holds the lost pieces and arrows: the game's file only while it holds
// the game as the program last read or wrote it, and of each map whether the file holds it.
// A map that held nothing loses nothing, and a save that meets it goes on.
TEST_F(MapTabsTest, TheLostMapMessageNamesOnlyAFileThatHoldsTheGame)
{
    const std::string file = folder_.Path() + "game.qxf";
    const std::string holds =
        "The file '" + file + "' still holds the game as last saved: open it again without saving to go back to it.";
    const std::string changed = "The file '" + file +
                                "' has changed since the game was last opened or saved, so it may no longer hold the "
                                "lost pieces and arrows. Place them again to go on.";
    const auto save = [this] { MenuItem(0, "&Save Game")->trigger(); };
    const auto spoil = [this](const std::string& mapId) {
        const auto map = game_->MapById(mapId);
        ASSERT_TRUE(map->SwappedOut()) << mapId;
        fs::remove(map->CacheFile());
    };
    // Adds the map "1.4", a copy of 1.3, shows 1.1 and returns the new map's id.
    const auto addMap = [this] {
        auto add = std::make_shared<CActionNewMap>();
        add->Name = "1.4";
        GetApp()->ActionMgr()->Execute(add);
        const std::string id = ActiveMapId();
        PressAt(CentreOf("M1.1"));
        return id;
    };
    struct Row {
        std::string name;
        // Damages what the row is about and meets the damage; a saved game of 1.1 to 1.3 is
        // open, 1.3 shown.
        std::function<void()> meet;
        std::string message; // "" for none
    };
    const std::vector<Row> rows = {
        {"a saved game",
         [&] {
             spoil("M1.1");
             PressAt(CentreOf("M1.1"));
         },
         LostLine("1.1", "removed") + kCleared + holds},
        {"a map added since the last save",
         [&] {
             const std::string added = addMap();
             spoil(added);
             PressAt(CentreOf(added));
         },
         LostLine("1.4", "removed") + kCleared + "The file '" + file +
             "' does not hold this map: it was added after the game was last saved."},
        {"a save that meets a map of the file and one added since",
         [&] {
             spoil(addMap());
             spoil("M1.2");
             save();
         },
         "The game was not saved.\n" + LostLine("1.2", "removed") + "\n" + LostLine("1.4", "removed") + kCleared +
             holds +
             " It does not hold the map '1.4', which was added since. Save again to keep the game as it is now."},
        // The chosen name stays on the game, but the file it names holds nothing of it.
        {"a Save As that a loss stopped, and a later loss",
         [&] {
             spoil("M1.1");
             files_->paths.push_back(folder_.Path() + "other.qxf");
             MenuItem(0, "Save Game &As")->trigger();
             ASSERT_EQ(messages_->shown.size(), 1U);
             EXPECT_EQ(messages_->shown.back().text, "The game was not saved.\n" + LostLine("1.1", "removed") +
                                                         kCleared + holds +
                                                         " Save again to keep the game as it is now.");
             messages_->shown.clear();
             spoil("M1.2");
             PressAt(CentreOf("M1.2"));
         },
         LostLine("1.2", "removed") + kCleared + holds},
        // The file may hold the game still (copied back, or only touched): the message says
        // what the program knows.
        {"a game file changed since it was saved",
         [&] {
             std::ofstream(file, std::ios::binary | std::ios::app) << "another game";
             spoil("M1.1");
             PressAt(CentreOf("M1.1"));
         },
         LostLine("1.1", "removed") + kCleared + changed},
        {"a game file touched since it was saved",
         [&] {
             fs::last_write_time(file, fs::last_write_time(file) - std::chrono::hours(1));
             spoil("M1.1");
             PressAt(CentreOf("M1.1"));
         },
         LostLine("1.1", "removed") + kCleared + changed},
        {"a map that held nothing, met by a click and by a save",
         [&] {
             PressAt(CentreOf("M1.1"));
             game_->MapById("M1.1")->Units()->Clear();
             PressAt(CentreOf("M1.3"));
             spoil("M1.1");
             PressAt(CentreOf("M1.1"));
             PressAt(CentreOf("M1.3"));
             spoil("M1.1");
             const std::string saved = TempDir::ReadFile(file);
             save();
             EXPECT_EQ(game_->Dirty(), 0);
             EXPECT_NE(TempDir::ReadFile(file), saved);
         },
         ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        OpenGameInCacheFiles();
        NameTheGameFile();
        save();
        ASSERT_EQ(game_->Dirty(), 0);
        messages_->shown.clear();

        row.meet();
        if (row.message.empty()) {
            EXPECT_TRUE(messages_->shown.empty());
        } else {
            ASSERT_EQ(messages_->shown.size(), 1U);
            EXPECT_EQ(messages_->shown.back().text, row.message);
        }
        fs::remove(file);
    }

    // A game never saved has no file to go back to.
    OpenGameInCacheFiles();
    spoil("M1.1");
    messages_->shown.clear();
    PressAt(CentreOf("M1.1"));
    ASSERT_EQ(messages_->shown.size(), 1U);
    EXPECT_EQ(messages_->shown.back().text,
              LostLine("1.1", "removed") + kCleared +
                  "No saved file holds the lost pieces and arrows. Place them again to go on.");
}

// Once a map is lost, Undo and Redo never meet it: the history goes, as when a game is
// opened, whether the click on its tab, the Undo or the Redo finds the damage, and for an
// edit of another map as well. Nothing internal reaches the player.
TEST_F(MapTabsTest, AfterALostMapUndoAndRedoHaveNothingLeftAndShowNoError)
{
    struct Edit {
        std::string name;
        std::function<std::shared_ptr<IAction>(CGame&)> make;
        bool onLostMap;
    };
    const auto unitOf = [](CGame& game, int map) { return "U" + game.ActiveMapGroup()->Maps().Item(map)->Id(); };
    const auto moveUnitOf = [&](int map) {
        return [&, map](CGame& game) {
            auto move = std::make_shared<CActionMoveUnit>();
            move->MapId = game.ActiveMapGroup()->Maps().Item(map)->Id();
            move->UnitId = unitOf(game, map);
            move->DestX = 40;
            move->DestY = 50;
            return move;
        };
    };
    const std::vector<Edit> edits = {
        {"Move Unit", moveUnitOf(1), true},
        {"Place New Unit",
         [](CGame&) {
             auto add = std::make_shared<CActionAddUnit>();
             add->MapId = "M1.1";
             add->TokenId = "INF";
             add->LocationX = 7;
             return add;
         },
         true},
        {"Reset Moved",
         [&](CGame& game) {
             auto reset = std::make_shared<CActionResetAllMoved>();
             reset->MapId = "M1.1";
             reset->Add(unitOf(game, 1));
             return reset;
         },
         true},
        // The map keeps a unit, so that its loss costs something.
        {"Delete Unit",
         [](CGame& game) {
             auto remove = std::make_shared<CActionDeleteUnit>();
             remove->MapId = "M1.1";
             auto& map = *game.ActiveMapGroup()->Maps().Item(1);
             const CMapLock lock(map);
             remove->Unit = map.Units()->Item(1);
             map.Units()->AddItem(MakeUnit("KEPT", remove->Unit->Token(), 3, 4, "kept"));
             return remove;
         },
         true},
        {"Move Unit on another map", moveUnitOf(2), false},
    };
    enum class FoundBy { Click, Undo, Redo };
    const std::map<FoundBy, std::string> finders = {
        {FoundBy::Click, "click"}, {FoundBy::Undo, "Undo"}, {FoundBy::Redo, "Redo"}};
    for (const auto& edit : edits) {
        for (const auto& [foundBy, finder] : finders) {
            if (!edit.onLostMap && foundBy != FoundBy::Click) {
                continue; // its Undo and Redo never reach the lost map
            }
            SCOPED_TRACE(edit.name + ", found by " + finder);
            OpenGameInCacheFiles();
            GetApp()->ActionMgr()->Execute(edit.make(*game_));
            if (foundBy == FoundBy::Redo) {
                MenuItem(1, "&Undo ")->trigger();
            }
            PressAt(CentreOf("M1.3"));
            ASSERT_EQ(ActiveMapId(), "M1.3");
            const auto lost = Group()->Maps().Item(1);
            ASSERT_TRUE(lost->SwappedOut());
            fs::remove(lost->CacheFile());
            TakeLog();

            if (foundBy == FoundBy::Click) {
                PressAt(CentreOf("M1.1"));
            } else {
                QAction* entry = MenuItem(1, foundBy == FoundBy::Undo ? "&Undo " : "&Redo ");
                ASSERT_NE(entry, nullptr);
                entry->trigger();
            }
            const CallLog log = TakeLog();
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log.back(), LostMessage("1.1", "removed"));
            EXPECT_EQ(std::count_if(log.begin(), log.end(),
                                    [](const std::string& line) {
                                        return line.rfind("Message", 0) == 0 || line.rfind("Report", 0) == 0;
                                    }),
                      1);
            EXPECT_EQ(ActiveMapId(), "M1.1");
            EXPECT_EQ(BoardMapId(), "M1.1");
            EXPECT_EQ(Strip().SelectedKey(), "M1.1");
            EXPECT_EQ(GetApp()->ActionMgr()->Actions().Count(), 0);
            for (const char* disabled : {"Can't Undo", "Can't Redo"}) {
                const QAction* item = MenuItem(1, disabled);
                ASSERT_NE(item, nullptr) << disabled;
                EXPECT_FALSE(item->isEnabled()) << disabled;
            }
            EXPECT_GE(game_->Dirty(), 1);

            // New edits are undone and redone as ever.
            auto add = std::make_shared<CActionAddUnit>();
            add->MapId = "M1.1";
            add->TokenId = "INF";
            GetApp()->ActionMgr()->Execute(add);
            const int units = lost->Units()->Count();
            MenuItem(1, "&Undo ")->trigger();
            EXPECT_EQ(lost->Units()->Count(), units - 1);
            MenuItem(1, "&Redo ")->trigger();
            EXPECT_EQ(lost->Units()->Count(), units);
            EXPECT_TRUE(TakeLog().empty());
        }
    }
}

// Whatever fails while the loss is told, the windows stay on the map they switched to, and
// the loss is told once only.
TEST_F(MapTabsTest, AFailureToTellALostMapLeavesTheWindowsOnTheShownMap)
{
    class FailingMessageBox final : public MessageBox {
    public:
        MessageBoxResult Show(const MessageBoxRequest&) override { throw std::runtime_error("no screen"); }
    };
    OpenGameInCacheFiles();
    fs::remove(Group()->Maps().Item(1)->CacheFile());
    DialogServices::Install(std::make_shared<FailingMessageBox>(), files_);
    PressAt(CentreOf("M1.1"));
    DialogServices::Install(messages_, files_);
    EXPECT_EQ(TakeLog(), (CallLog{"MapSwitch M1.3 M1.1", "Report no screen"}));
    EXPECT_EQ(ActiveMapId(), "M1.1");
    EXPECT_EQ(BoardMapId(), "M1.1");
    EXPECT_EQ(Strip().SelectedKey(), "M1.1");
    EXPECT_EQ(main_->MapTabs().CurrentTabKey(), "M1.1");
    EXPECT_TRUE(Strip().Highlighted("M1.1"));

    PressAt(CentreOf("M1.3"));
    EXPECT_EQ(TakeLog(), (CallLog{"MapSwitch M1.1 M1.3"}));
}

TEST_F(MapTabsTest, AMapSwitchMadeElsewhereMovesTheSelectionWithoutAClick)
{
    Group()->SwitchTo(Group()->Maps().Item(2));
    GetApp()->EventMgr()->NotifyOfMapSwitch("M1.3", "M1.2", nullptr);
    EXPECT_EQ(Strip().SelectedKey(), "M1.2");
    EXPECT_TRUE(Strip().Highlighted("M1.2"));
    EXPECT_EQ(main_->MapTabs().CurrentTabKey(), "M1.2");
    // The main window passes the switch on once more, as its own, to the others.
    EXPECT_EQ(TakeLog(), (CallLog{"MapSwitch M1.3 M1.2", "MapSwitch M1.3 M1.2"}));
}

TEST_F(MapTabsTest, TheStripsOwnChangesSelectNoMap)
{
    // Removing the selected tab selects another; no map switch follows.
    Strip().Remove("M1.3");
    EXPECT_EQ(ActiveMapId(), "M1.3");
    EXPECT_TRUE(TakeLog().empty());
    // A later click on the tab the strip chose still switches to it.
    PressAt(CentreOf(Strip().SelectedKey()));
    EXPECT_EQ(ActiveMapId(), Strip().SelectedKey());
    EXPECT_EQ(TakeLog().size(), 1u);
}

TEST_F(MapTabsTest, ANewGameEventWithoutAGameHidesTheStripAndEmptiesIt)
{
    GetApp()->SetGame(nullptr);
    GetApp()->EventMgr()->NotifyOfNewGame(nullptr);
    EXPECT_FALSE(Strip().ContainerVisible());
    EXPECT_EQ(Strip().Count(), 0);
}

TEST_F(MapTabsTest, AGroupSwitchRebuildsTheTabsFromTheNewGroup)
{
    auto group = std::make_shared<CMapGroup>();
    group->Constructor("G2");
    group->Maps().AddItem(MakeMap("M2.1", "2.1"));
    group->Maps().AddItem(MakeMap("M2.2", "2.2"));
    group->SwitchTo(group->Maps().Item(1));
    game_->MapGroups().AddItem(group);
    game_->SwitchTo(group);
    GetApp()->EventMgr()->NotifyOfGroupSwitch("G1", "G2", nullptr);
    EXPECT_EQ(Keys(), (std::vector<std::string>{"M2.2", "M2.1"}));
    EXPECT_EQ(Strip().SelectedKey(), "M2.2");
    EXPECT_EQ(main_->Caption(), " GAME - Zentavo [Module A] - [2.2]");
}

} // namespace
