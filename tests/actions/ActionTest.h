#pragma once
// The ground of the actions' tests: a running root with its action and event managers, a
// current module of two tokens, and an open game built from the model's own classes (two
// map groups "G1" and "G2" of three maps "M1.1" to "M2.3"; "G2" and its map "M2.3" are
// active). A recording listener hears every event; the main window's board and the mouse
// pointer that the window holder hands to the actions are fakes.
#include "FakeBoard.h"
#include "FakeMousePointer.h"
#include "RecordingListener.h"
#include "model/ModelTestSupport.h"
#include "model/TestToken.h"
#include "support/ScriptedMainMdi.h"
#include "support/SilentMonitor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

class CActionMgr;
class IAction;

class ActionTest : public testing::Test {
protected:
    ActionTest();
    ~ActionTest() override;

    CActionMgr& History() const;
    // The history's Execute, Undo and Redo.
    void Run(std::shared_ptr<IAction> action) const;
    void Undo() const;
    void Redo() const;
    // The active map of the active group.
    std::shared_ptr<CMap> ActiveMap() const;
    std::shared_ptr<CMap> Map(const std::string& id) const;
    // Makes the map active in its group and its group active, as the windows would, without
    // an event.
    void Show(const std::string& mapId) const;
    // Puts a unit of the token straight on the map (locking it for the while when needed).
    std::shared_ptr<CUnit> Place(const std::string& mapId, const std::string& unitId, std::int32_t x, std::int32_t y,
                                 bool moved = false, const std::string& tokenId = "INF") const;
    // The unit with the id on the map (locking it for the while when needed); empty when
    // it is not there.
    std::shared_ptr<CUnit> UnitOn(const std::string& mapId, const std::string& unitId) const;
    // The ids of the map's units in list order.
    std::vector<std::string> UnitIds(const std::string& mapId) const;
    // The events heard since the last call.
    std::vector<std::string> Events() const { return listener->Take(); }

    OwnProgramFolder folder;
    SilentMonitor monitor;
    // "INF": a quantity token whose new units read "1 INF" with the data "1"; "ARROW": the
    // arrow kind, whose units keep their ids.
    std::shared_ptr<TestToken> infantry = std::make_shared<TestToken>("INF", 1);
    std::shared_ptr<TestToken> arrow = std::make_shared<TestToken>("ARROW", 2, true);
    std::shared_ptr<CGame> game;
    std::shared_ptr<RecordingListener> listener = std::make_shared<RecordingListener>();
    std::shared_ptr<FakeBoard> board = std::make_shared<FakeBoard>();
    // The main window of the window holder, with the board; it shows no popup menu.
    std::shared_ptr<ScriptedMainMdi> mainMdi = std::make_shared<ScriptedMainMdi>(nullptr);
    std::shared_ptr<FakeMousePointer> pointer = std::make_shared<FakeMousePointer>();
};
