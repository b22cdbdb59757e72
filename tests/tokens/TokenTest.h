#pragma once
// The ground of the token kinds' tests: a running root with the real action history and
// event manager, scripted windows, a current module with one token of each kind and an
// 800-pixel map (the board shows it 800 x 600), and an open game of one map "M1.1". Every token and unit picture is
// 40 x 30 pixels and the click region is the whole picture.
#include "ScriptedEditUnitNumDlg.h"
#include "ScriptedEditUnitTextDlg.h"
#include "ScriptedSplitUnitDlg.h"
#include "actions/FakeBoard.h"
#include "model/ModelTestSupport.h"
#include "model/TestContext.h"
#include "platform/dialogs/ScriptedContextMenu.h"
#include "support/ScriptedMainMdi.h"
#include "support/SilentMonitor.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

class CActionMgr;
class CArrowToken;
class CEmptyToken;
class CNumericToken;
class CQuantityToken;
class CTextToken;

// What a test sees of a unit.
struct UnitView {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string caption;
    std::string data;
    bool moved = false;
    bool operator==(const UnitView&) const = default;
};
void PrintTo(const UnitView& unit, std::ostream* out);

class TokenTest : public testing::Test {
public:
    static constexpr std::int32_t kImageWidth = 40;
    static constexpr std::int32_t kImageHeight = 30;
    static constexpr std::int32_t kMapWidth = 800;

protected:
    TokenTest();
    ~TokenTest() override;

    CActionMgr& History() const;
    // The captions of the history's entries, oldest first.
    std::vector<std::string> Entries() const;
    void Undo() const;
    void Redo() const;

    // Puts a unit of the token straight on the map.
    std::shared_ptr<CUnit> Put(const std::shared_ptr<IToken>& token, const std::string& id, std::int32_t x,
                               std::int32_t y, const std::string& caption, const std::string& data,
                               bool moved = false) const;
    std::vector<UnitView> Units() const;
    std::vector<std::string> UnitIds() const;
    std::shared_ptr<CMap> Map() const;

    // The service that answers the popup menus and records those shown.
    ScriptedContextMenu& Screen() const { return *screen; }

    OwnProgramFolder folder;
    SilentMonitor monitor;
    std::shared_ptr<ScriptedContextMenu> screen = std::make_shared<ScriptedContextMenu>();
    std::shared_ptr<ScriptedMainMdi> mainMdi = std::make_shared<ScriptedMainMdi>(screen);
    std::shared_ptr<ScriptedEditUnitNumDlg> numDialog = std::make_shared<ScriptedEditUnitNumDlg>();
    std::shared_ptr<ScriptedEditUnitTextDlg> textDialog = std::make_shared<ScriptedEditUnitTextDlg>();
    std::shared_ptr<ScriptedSplitUnitDlg> splitDialog = std::make_shared<ScriptedSplitUnitDlg>();
    std::shared_ptr<FakeBoard> board = std::make_shared<FakeBoard>();
    std::shared_ptr<CQuantityToken> quantity;
    std::shared_ptr<CEmptyToken> image;
    std::shared_ptr<CNumericToken> numeric;
    std::shared_ptr<CTextToken> text;
    std::shared_ptr<CArrowToken> arrow;
    std::shared_ptr<TestContext> module;
    std::shared_ptr<CGame> game;
};
