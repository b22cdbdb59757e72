// The map tabs of the main window: their order, their following of the map events, and the
// only two ways to select one: a click strictly inside a tab and a map switch elsewhere.
#include "UiFixture.h"

#include "actions/CActionEditMap.h"
#include "actions/CActionMgr.h"
#include "board/UPallet.h"
#include "board/mdcBoard.h"
#include "core/IPersistMgr.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/ModelTestSupport.h"
#include "model/TestToken.h"
#include "platform/DialogServices.h"
#include "platform/TabStrip.h"
#include "ui/CMapTabs.h"
#include "ui/mdiMain.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <functional>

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
    QTabBar& Bar() { return *Strip().Container()->findChild<QTabBar*>(); }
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
    QPoint CentreOf(const std::string& key) { return Bar().tabRect(Strip().PositionOf(key) - 1).center(); }
    std::string BoardMapId() const { return std::dynamic_pointer_cast<mdcBoard>(main_->BoardMdc())->ShownMapId(); }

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
             const QRect last = test.Bar().tabRect(test.Bar().count() - 1);
             return QPoint(last.right() + 20, last.center().y());
         }},
        {"the border line of a tab",
         [](MapTabsTest& test) {
             const QRect tab = test.Bar().tabRect(1);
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

// A swapped-out map whose cache file was damaged from outside comes back empty, whether a
// click on its tab or a save reads it; the user is told, the game counts it as a change,
// and the saved game holds that map empty and every other as it was.
TEST_F(MapTabsTest, AMapWhoseCacheFileWasDamagedComesBackEmptyAndTheGameSavesWithoutIt)
{
    const std::vector<std::pair<std::string, std::function<void(const std::string&)>>> damages = {
        {"has been changed",
         [](const std::string& file) {
             std::string bytes = TempDir::ReadFile(file);
             bytes[bytes.size() / 2] ^= 1;
             std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
         }},
        {"has been cut short", [](const std::string& file) { fs::resize_file(file, fs::file_size(file) - 1); }},
        {"is missing", [](const std::string& file) { fs::remove(file); }},
    };
    for (const bool click : {true, false}) {
        for (const auto& [damage, spoil] : damages) {
            SCOPED_TRACE(damage + (click ? ", then a click" : ", then a save"));
            OpenGameInCacheFiles();
            const auto damaged = Group()->Maps().Item(1);
            ASSERT_TRUE(damaged->SwappedOut());
            spoil(damaged->CacheFile());
            const std::string message = "Message The units and arrows of map '1.1' are lost: its cache file " + damage +
                                        ". The map is empty now.";
            if (click) {
                PressAt(CentreOf("M1.1"));
                EXPECT_EQ(TakeLog(), (CallLog{message, "MapSwitch M1.3 M1.1"}));
                EXPECT_EQ(ActiveMapId(), "M1.1");
                EXPECT_EQ(Strip().SelectedKey(), "M1.1");
                EXPECT_EQ(BoardMapId(), "M1.1");
                EXPECT_EQ(main_->Caption(), " GAME - Zentavo [Module A] - [1.1]");
                ASSERT_NE(damaged->Units(), nullptr);
                EXPECT_EQ(damaged->Units()->Count(), 0);
                EXPECT_EQ(game_->Dirty(), 1);
            }

            game_->SetDirectory(folder_.Path());
            game_->SetFile("game");
            game_->SetExtension("qxf");
            EXPECT_TRUE(GetApp()->PersistMgr()->SaveCurrentGame());
            EXPECT_EQ(TakeLog(), click ? CallLog{} : CallLog{message});
            EXPECT_EQ(game_->Dirty(), 0);
            const auto reopened = GetApp()->PersistMgr()->FileToGame(folder_.Path() + "game.qxf");
            ASSERT_NE(reopened, nullptr);
            EXPECT_EQ(Captions(*reopened), (std::vector<std::vector<std::string>>{{}, {"1.2"}, {"1.3"}}));
        }
    }
}

// An Undo that must show a map whose cache file was damaged finds it empty, as a click does,
// and undoes its edit.
TEST_F(MapTabsTest, AnUndoOnAMapWhoseCacheFileWasDamagedFindsItEmpty)
{
    OpenGameInCacheFiles();
    auto rename = std::make_shared<CActionEditMap>();
    rename->Id = "M1.1";
    rename->Name = "Renamed";
    GetApp()->ActionMgr()->Execute(rename);
    PressAt(CentreOf("M1.3"));
    const auto damaged = Group()->Maps().Item(1);
    fs::remove(damaged->CacheFile());
    TakeLog();

    GetApp()->ActionMgr()->Undo();
    EXPECT_EQ(TakeLog(), (CallLog{"Message The units and arrows of map 'Renamed' are lost: its cache file is missing. "
                                  "The map is empty now.",
                                  "MapSwitch M1.3 M1.1", "MapSwitch M1.3 M1.1", "MapEdit M1.1"}));
    EXPECT_EQ(ActiveMapId(), "M1.1");
    EXPECT_EQ(BoardMapId(), "M1.1");
    EXPECT_EQ(Strip().SelectedKey(), "M1.1");
    EXPECT_EQ(damaged->Name(), "1.1");
    ASSERT_NE(damaged->Units(), nullptr);
    EXPECT_EQ(damaged->Units()->Count(), 0);
}

// Whatever fails while the tab's map is brought up, the strip stays on the map that the
// board shows, and the next click tries again.
TEST_F(MapTabsTest, ATabWhoseMapCannotBeShownLeavesTheStripOnTheShownMap)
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
    EXPECT_EQ(TakeLog(), (CallLog{"Report no screen"}));
    EXPECT_EQ(ActiveMapId(), "M1.3");
    EXPECT_EQ(BoardMapId(), "M1.3");
    EXPECT_EQ(Strip().SelectedKey(), "M1.3");
    EXPECT_EQ(main_->MapTabs().CurrentTabKey(), "M1.3");
    EXPECT_TRUE(Strip().Highlighted("M1.3"));
    EXPECT_FALSE(Strip().Highlighted("M1.1"));

    PressAt(CentreOf("M1.1"));
    EXPECT_EQ(TakeLog(), (CallLog{"MapSwitch M1.3 M1.1"}));
    EXPECT_EQ(ActiveMapId(), "M1.1");
    EXPECT_EQ(BoardMapId(), "M1.1");
    EXPECT_EQ(Strip().SelectedKey(), "M1.1");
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
    // Removing the selected tab makes Qt select another; no map switch follows.
    Strip().Remove("M1.3");
    EXPECT_EQ(ActiveMapId(), "M1.3");
    EXPECT_TRUE(TakeLog().empty());
    // A later click on the tab Qt chose still switches to it.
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
