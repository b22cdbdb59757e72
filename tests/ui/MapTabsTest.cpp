// The map tabs of the main window: their order, their following of the map events, and the
// only two ways to select one: a click strictly inside a tab and a map switch elsewhere.
#include "UiFixture.h"

#include "board/UPallet.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/ModelTestSupport.h"
#include "platform/TabStrip.h"
#include "ui/CMapTabs.h"
#include "ui/mdiMain.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTabBar>
#include <QTest>
#include <QWidget>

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

    std::shared_ptr<CGame> game_;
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
