/*
 * Sets up a started test root with real action and event managers and a GUI wrapping the fake main
 * window and mouse pointer. It also installs a module context holding the two tokens, opens a
 * 2-by-3 game and registers the recording listener. Run, Undo and Redo pass straight to the root's
 * action manager. Place, UnitOn and UnitIds hold a CMapLock on the map while they touch its unit
 * list. The destructor disposes the app, so each test builds its root afresh.
 */
#include "ActionTest.h"

#include "actions/CActionMgr.h"
#include "actions/IAction.h"
#include "core/CGui.h"
#include "core/MMain.h"
#include "model/CGameEventMgr.h"
#include "model/CMapLock.h"
#include "model/TestContext.h"
#include "support/TestRoot.h"

ActionTest::ActionTest()
{
    // Gives INF the caption "1 INF" and the data "1" for new units.
    infantry->SetDefaults("1 INF", "1");
    auto tokens = std::make_shared<CVector<IToken>>();
    tokens->AddItem(infantry);
    tokens->AddItem(arrow);

    mainMdi->board = board;
    const auto app = TestRoot{
        .actionMgr = MadeOnRoot<CActionMgr>, .eventMgr = Made<CGameEventMgr>, .gui = [this] {
            return std::make_shared<CGui>(CGui::Windows{.mainMdi = mainMdi, .mousePointer = pointer});
        }}.Start(monitor);
    app->SetContext(std::make_shared<TestContext>(std::move(tokens)));
    game = MakeGame(2, 3);
    // The game is made active only after the context is set, because the game looks up its tokens
    // there.
    app->SetGame(game);
    app->EventMgr()->Register(listener);
}

ActionTest::~ActionTest()
{
    // The app is disposed so that the next test's fixture starts from a new root.
    DisposeApp();
}

CActionMgr& ActionTest::History() const
{
    return *GetApp()->ActionMgr();
}

void ActionTest::Run(std::shared_ptr<IAction> action) const
{
    History().Execute(action);
}

void ActionTest::Undo() const
{
    History().Undo();
}

void ActionTest::Redo() const
{
    History().Redo();
}

std::shared_ptr<CMap> ActionTest::ActiveMap() const
{
    return game->ActiveMapGroup()->ActiveMap();
}

std::shared_ptr<CMap> ActionTest::Map(const std::string& id) const
{
    return game->MapById(id);
}

void ActionTest::Show(const std::string& mapId) const
{
    const auto group = game->GroupByMapId(mapId);
    // The group is switched first and then the map within it.
    game->SwitchTo(group);
    group->SwitchTo(group->MapById(mapId));
}

std::shared_ptr<CUnit> ActionTest::Place(const std::string& mapId, const std::string& unitId, std::int32_t x,
                                         std::int32_t y, bool moved, const std::string& tokenId) const
{
    // The lock covers the AddItem below. The unit is made with an empty caption and empty data.
    CMapLock lock(Map(mapId));
    auto unit = MakeUnit(unitId, game->TokenById(tokenId), x, y, "", "", moved);
    Map(mapId)->Units()->AddItem(unit);
    return unit;
}

std::shared_ptr<CUnit> ActionTest::UnitOn(const std::string& mapId, const std::string& unitId) const
{
    CMapLock lock(Map(mapId));
    return Map(mapId)->UnitById(unitId);
}

std::vector<std::string> ActionTest::UnitIds(const std::string& mapId) const
{
    CMapLock lock(Map(mapId));
    // The lock is held while the unit list is walked.
    std::vector<std::string> ids;
    for (const auto& unit : *Map(mapId)->Units()) {
        ids.push_back(unit->Id());
    }
    return ids;
}
