#pragma once
// The ground of the board's tests: a running root with the real history, event manager and
// drag manager (its modal loop installed) on a clock that moves only when the test says so
// (ClockTick), a current module with a 400 x 300 map picture, 20 x 10 unit and palette
// pictures and a token of each of the five kinds (two of quantity), an open game of two maps "M1.1" and "M1.2" ("M1.2"
// active), and the real board window loaded, shown on the offscreen screen at (0, 0) and told of the module and the
// game through the event manager, as the main window would. Map points are points of the board's view.
#include "RecordingPointer.h"
#include "model/ModelTestSupport.h"
#include "model/TestContext.h"
#include "support/DragScript.h"
#include "support/ManualClock.h"
#include "support/SilentMonitor.h"

#include <gtest/gtest.h>

#include <QPoint>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class HookedMenu;
class BoardRecipients;
class ScriptedMainMdi;
class CActionMgr;
class CArrowToken;
class CEmptyToken;
class CNumericToken;
class CGameEventMgr;
class CQuantityToken;
class CTextToken;
class FakePointerPosition;
class KeyboardState;
class QWidget;
class mdcBoard;

class BoardTest : public testing::Test {
public:
    static constexpr int kMapWidth = 400;
    static constexpr int kMapHeight = 300;
    static constexpr int kUnitWidth = 20;
    static constexpr int kUnitHeight = 10;
    static constexpr std::int32_t kLabelFore = 0x00FFFF;
    static constexpr std::int32_t kLabelBack = 0x800000;
    static constexpr std::int32_t kLabelMoved = 0x00FF00;

protected:
    BoardTest();
    ~BoardTest() override;

    CActionMgr& History() const;
    CGameEventMgr& Events() const;
    // The captions of the history's entries, oldest first.
    std::vector<std::string> Entries() const;
    std::shared_ptr<CMap> Map() const;
    // Puts a unit straight on the active map, without an event.
    std::shared_ptr<CUnit> Put(const std::shared_ptr<IToken>& token, const std::string& id, std::int32_t x,
                               std::int32_t y, const std::string& caption = "", const std::string& data = "",
                               bool moved = false) const;
    // A unit and its item both where the user sees it: put, then announced by the event.
    std::shared_ptr<CUnit> Place(const std::shared_ptr<IToken>& token, const std::string& id, std::int32_t x,
                                 std::int32_t y, const std::string& caption = "", const std::string& data = "");
    // "(x, y) caption data" of each unit of the active map, in list order.
    std::vector<std::string> Units() const;
    // "(left, top) text" of the board's item of a unit, "none" when it has none.
    std::string ItemOf(const std::string& unitId) const;

    QWidget& ViewWidget() const;
    // Mouse events on the board's view at a map point; a left press on a unit runs the
    // whole drag (play its steps with a DragScript queued first).
    void Press(Qt::MouseButton button, QPoint point, Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void Move(QPoint point, Qt::MouseButtons buttons = Qt::NoButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) const;
    void Release(Qt::MouseButton button, QPoint point) const;
    // The second press of a double click with the left button, as the view gets it.
    void DoubleClick(QPoint point) const;
    // A digit key held down or let go by its key on the main row, or on the keypad.
    void HoldDigit(int digit, bool keypad = false) const;
    void LetGoDigit(int digit, bool keypad = false) const;
    // The popup menu's next show: the check runs while it is open, then it closes with the
    // given item chosen (0: none).
    void OnNextMenu(std::function<void()> check, int item = 0) const;
    int MenusShown() const;

    OwnProgramFolder folder;
    SilentMonitor monitor;
    std::shared_ptr<ManualClock> time = std::make_shared<ManualClock>();
    std::shared_ptr<RecordingPointer> screenPointer = std::make_shared<RecordingPointer>();
    std::shared_ptr<HookedMenu> menu;
    std::shared_ptr<ScriptedMainMdi> mainMdi;
    std::shared_ptr<CQuantityToken> infantry;
    std::shared_ptr<CQuantityToken> artillery;
    // Its click region reaches 5 pixels beyond its picture on every side.
    std::shared_ptr<CEmptyToken> marker;
    std::shared_ptr<CArrowToken> arrow;
    std::shared_ptr<CNumericToken> strength;
    std::shared_ptr<CTextToken> note;
    std::shared_ptr<TestContext> module;
    std::shared_ptr<CGame> game;
    std::shared_ptr<KeyboardState> keyboard;
    std::shared_ptr<FakePointerPosition> pointer;
    std::shared_ptr<mdcBoard> board;
    std::shared_ptr<BoardRecipients> recipients;
};
