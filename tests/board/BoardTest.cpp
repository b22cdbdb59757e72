/*
 * Builds a running program around the real board for each test. The constructor makes six tokens
 * in one shared list, their unit and palette pictures, a grey map picture and a module holding
 * them. It then starts a root whose GUI uses the scripted main window with the hooked menu and
 * whose drag manager draws on the recording screen pointer, and installs the modal drag loop. Next
 * it creates the board over the keyboard state and the fake pointer, loads and shows it, and
 * registers it as fixed recipient 2 before announcing the module and the game, so the board hears
 * both. The helpers read the history, the active map and the view, or send synthetic mouse and key
 * events.
 */
#include "BoardTest.h"

#include "FakePointerPosition.h"
#include "actions/CActionMgr.h"
#include "actions/IAction.h"
#include "board/CDragDropMgr.h"
#include "board/mdcBoard.h"
#include "core/CGui.h"
#include "core/CPopupMenu.h"
#include "core/FMainMdi.h"
#include "core/MMain.h"
#include "model/CGameEventMgr.h"
#include "model/IGameEventRecipients.h"
#include "platform/dialogs/ContextMenu.h"
#include "platform/drag/DragLoop.h"
#include "platform/drag/ModalDragLoop.h"
#include "platform/input/KeyboardState.h"
#include "platform/mapview/DocumentArea.h"
#include "platform/mapview/MapView.h"
#include "platform/pictures/ImageList.h"
#include "platform/pictures/Picture.h"
#include "support/ScriptedMainMdi.h"
#include "support/TestRoot.h"
#include "tokens/CArrowToken.h"
#include "tokens/CEmptyToken.h"
#include "tokens/CNumericToken.h"
#include "tokens/CQuantityToken.h"
#include "tokens/CTextToken.h"

#include <QCoreApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

// A popup menu that runs the test's check while it is open and then closes with the
// test's choice.
class HookedMenu final : public ContextMenu {
public:
    // Counts every show, runs the pending check at most once and then drops it, so a later menu
    // runs no check unless OnNextMenu sets one again. std::exchange hands back the answer and
    // resets it to 0, so that later menu closes with nothing chosen.
    int Show(const std::vector<std::string>&) override
    {
        ++shown;
        if (check) {
            check();
        }
        check = nullptr;
        return std::exchange(answer, 0);
    }

    // Set by OnNextMenu; empty means the menu only counts the show.
    std::function<void()> check;
    int answer = 0;
    // Counts shows with or without a check; MenusShown reads it.
    int shown = 0;
};

// The fixed recipients of every broadcast: the board in its place, the second.
class BoardRecipients final : public IGameEventRecipients {
public:
    explicit BoardRecipients(std::shared_ptr<IGameEventListener> board) : board_(std::move(board)) {}
    // Only position 2 returns the board; every other position gets nullptr.
    std::shared_ptr<IGameEventListener> FixedRecipient(int position) override
    {
        return position == 2 ? board_ : nullptr;
    }

private:
    std::shared_ptr<IGameEventListener> board_;
};

namespace {

// The index is the list's count plus one, so tokens are numbered in creation order: infantry 1,
// artillery 2, marker 3. Each token takes category "Units", its id as picture key and the
// fixture's 20 x 10 unit size.
template <class Kind>
std::shared_ptr<Kind> MakeToken(CVector<IToken>& tokens, const std::string& id, const std::string& caption,
                                std::int32_t regionLeft = -1, std::int32_t regionTop = -1,
                                std::int32_t regionWidth = -1, std::int32_t regionHeight = -1)
{
    auto token = std::make_shared<Kind>();
    token->Constructor(id, static_cast<std::int16_t>(tokens.Count() + 1), std::make_shared<const std::string>("Units"),
                       caption, id, BoardTest::kUnitWidth, BoardTest::kUnitHeight, regionLeft, regionTop, regionWidth,
                       regionHeight);
    tokens.AddItem(token);
    return token;
}

// A unit picture: one colour with a magenta (mask) frame 2 pixels wide.
QImage UnitPicture(QRgb color)
{
    QImage picture(BoardTest::kUnitWidth, BoardTest::kUnitHeight, QImage::Format_RGB32);
    // Magenta is the mask colour that the constructor gives the unit image list.
    picture.fill(qRgb(255, 0, 255));
    // Only x 2..17 and y 2..7 are repainted, leaving a 16 x 6 block of colour inside the 2-pixel
    // frame.
    for (int y = 2; y < BoardTest::kUnitHeight - 2; ++y) {
        for (int x = 2; x < BoardTest::kUnitWidth - 2; ++x) {
            picture.setPixel(x, y, color);
        }
    }
    return picture;
}

void SendMouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons, QPoint point,
               Qt::KeyboardModifiers modifiers)
{
    // The global position comes from the widget's own mapping, so the event is consistent wherever
    // the view sits.
    QMouseEvent event(type, QPointF(point), QPointF(widget.mapToGlobal(point)), button, buttons, modifiers);
    // sendEvent delivers synchronously, so the view's handler has finished when this returns.
    QCoreApplication::sendEvent(&widget, &event);
}

void SendDigit(QEvent::Type type, int digit, bool keypad)
{
    // Key_0 + digit yields the digit keys only for 0..9; the keypad flag only adds KeypadModifier,
    // with the same key code.
    QKeyEvent event(type, Qt::Key_0 + digit, keypad ? Qt::KeypadModifier : Qt::NoModifier);
    // Sent to the application object rather than to the view, so no widget needs keyboard focus.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &event);
}

} // namespace

BoardTest::BoardTest()
{
    menu = std::make_shared<HookedMenu>();
    // The scripted main window takes the menu, so the menu must exist first.
    mainMdi = std::make_shared<ScriptedMainMdi>(menu);
    auto tokens = std::make_shared<CVector<IToken>>();
    infantry = MakeToken<CQuantityToken>(*tokens, "INF", "Infantry");
    artillery = MakeToken<CQuantityToken>(*tokens, "ART", "Artillery");
    // Region -5, -5 and size 30 x 20 around the 20 x 10 picture: 5 pixels extra on each side.
    marker = MakeToken<CEmptyToken>(*tokens, "MARK", "Marker", -5, -5, kUnitWidth + 10, kUnitHeight + 10);
    arrow = MakeToken<CArrowToken>(*tokens, "ARROW", "Arrow");
    arrow->SetCustom("255");
    strength = MakeToken<CNumericToken>(*tokens, "STR", "Strength");
    note = MakeToken<CTextToken>(*tokens, "NOTE", "Note");

    auto unitImages = std::make_shared<ImageList>();
    unitImages->SetImageWidth(kUnitWidth);
    unitImages->SetImageHeight(kUnitHeight);
    unitImages->SetMaskColor(0xFF00FF);
    unitImages->SetUseMaskColor(true);
    // The arrow gets no unit picture here, though the palette list below has one for each of the
    // six keys.
    unitImages->Add("INF", UnitPicture(qRgb(255, 255, 255)));
    unitImages->Add("ART", UnitPicture(qRgb(0, 0, 0)));
    unitImages->Add("MARK", UnitPicture(qRgb(255, 0, 0)));
    unitImages->Add("STR", UnitPicture(qRgb(0, 0, 255)));
    unitImages->Add("NOTE", UnitPicture(qRgb(255, 255, 0)));
    auto palletImages = std::make_shared<ImageList>();
    palletImages->SetImageWidth(kUnitWidth);
    palletImages->SetImageHeight(kUnitHeight);
    for (const char* key : {"INF", "ART", "MARK", "ARROW", "STR", "NOTE"}) {
        palletImages->Add(key, UnitPicture(qRgb(0, 128, 0)));
    }
    QImage map(kMapWidth, kMapHeight, QImage::Format_RGB32);
    map.fill(qRgb(100, 100, 100));
    // The token list is moved into the module; the local pointer is empty afterwards.
    module = std::make_shared<TestContext>(std::move(tokens));
    module->SetUnitImgLst(unitImages);
    module->SetPalletImgLst(palletImages);
    module->SetMapPicture(std::make_shared<Picture>(map));
    module->SetLabelColors(kLabelFore, kLabelBack, kLabelMoved);

    // The drag manager gets the recording screen pointer, not the board's fake pointer, so tests
    // can check the drag's pointer shapes apart from the board's pointer moves.
    const auto app = TestRoot{.dragDropMgr = [this] { return std::make_shared<CDragDropMgr>(screenPointer); },
                              .actionMgr = MadeOnRoot<CActionMgr>,
                              .eventMgr = Made<CGameEventMgr>,
                              .gui = [this] { return std::make_shared<CGui>(CGui::Windows{.mainMdi = mainMdi}); },
                              .time = time}
                         .Start(monitor);
    // With the modal loop, a drag the board starts runs to its end inside the press that starts
    // it.
    DragLoop::Install(std::make_shared<ModalDragLoop>());
    QCursor::setPos(DragScript::Nowhere());

    keyboard = std::make_shared<KeyboardState>();
    pointer = std::make_shared<FakePointerPosition>();
    // The board reads keys from this keyboard state and pointer moves from the fake pointer that
    // tests control.
    board = std::make_shared<mdcBoard>(keyboard, pointer);
    board->Load();
    mainMdi->board = board;
    // The view widget takes exactly the map's 400 x 300 size at (0, 0).
    board->Area().Widget()->setGeometry(0, 0, kMapWidth, kMapHeight);
    board->Area().Widget()->show();
    // Without this registration the board would hear none of the event manager's broadcasts,
    // including the two below.
    recipients = std::make_shared<BoardRecipients>(board);
    app->EventMgr()->SetFixedRecipients(recipients);

    // The module is set and announced before the game, and the game is set before its
    // announcement.
    app->SetContext(module);
    Events().NotifyOfNewContext(nullptr);
    game = MakeGame(1, 2);
    app->SetGame(game);
    Events().NotifyOfNewGame(nullptr);
}

BoardTest::~BoardTest()
{
    // The drag loop is removed first, and the board is unloaded while the app it talks to still
    // exists.
    DragLoop::Install(nullptr);
    board->Unload();
    DisposeApp();
}

CActionMgr& BoardTest::History() const
{
    return *GetApp()->ActionMgr();
}

CGameEventMgr& BoardTest::Events() const
{
    return *GetApp()->EventMgr();
}

std::vector<std::string> BoardTest::Entries() const
{
    std::vector<std::string> captions;
    // The history's list counts from 1.
    for (int i = 1; i <= History().Actions().Count(); ++i) {
        captions.push_back(History().Actions().Item(i)->Caption());
    }
    return captions;
}

std::shared_ptr<CMap> BoardTest::Map() const
{
    return game->ActiveMapGroup()->ActiveMap();
}

std::shared_ptr<CUnit> BoardTest::Put(const std::shared_ptr<IToken>& token, const std::string& id, std::int32_t x,
                                      std::int32_t y, const std::string& caption, const std::string& data,
                                      bool moved) const
{
    auto unit = MakeUnit(id, token, x, y, caption, data, moved);
    Map()->Units()->AddItem(unit);
    return unit;
}

std::shared_ptr<CUnit> BoardTest::Place(const std::shared_ptr<IToken>& token, const std::string& id, std::int32_t x,
                                        std::int32_t y, const std::string& caption, const std::string& data)
{
    auto unit = Put(token, id, x, y, caption, data);
    // The event makes the board create the unit's item.
    Events().NotifyOfUnitAdd(id, nullptr);
    return unit;
}

std::vector<std::string> BoardTest::Units() const
{
    std::vector<std::string> units;
    const auto list = Map()->Units();
    for (int i = 1; i <= list->Count(); ++i) {
        const auto unit = list->Item(i);
        // Example: infantry at 30, 40 with caption "A" and empty data gives "(30, 40) A " with a
        // trailing space.
        units.push_back("(" + std::to_string(unit->x()) + ", " + std::to_string(unit->y()) + ") " + unit->Caption() +
                        " " + unit->Data());
    }
    return units;
}

std::string BoardTest::ItemOf(const std::string& unitId) const
{
    // Asks HasItem first so that a unit without an item gives "none" instead of reaching Item.
    if (!board->View().HasItem(unitId)) {
        return "none";
    }
    const MapViewItem item = board->View().Item(unitId);
    return "(" + std::to_string(item.left) + ", " + std::to_string(item.top) + ") " + item.text;
}

QWidget& BoardTest::ViewWidget() const
{
    return *board->View().Widget();
}

void BoardTest::Press(Qt::MouseButton button, QPoint point, Qt::KeyboardModifiers modifiers) const
{
    // The pressed button is both the event's button and the only one held.
    SendMouse(ViewWidget(), QEvent::MouseButtonPress, button, button, point, modifiers);
}

void BoardTest::Move(QPoint point, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) const
{
    // A move has no button of its own; the held buttons say whether it is a drag.
    SendMouse(ViewWidget(), QEvent::MouseMove, Qt::NoButton, buttons, point, modifiers);
}

void BoardTest::Release(Qt::MouseButton button, QPoint point) const
{
    // After a release no button is held.
    SendMouse(ViewWidget(), QEvent::MouseButtonRelease, button, Qt::NoButton, point, Qt::NoModifier);
}

// Sends only the double-click event, with no press or release around it.
void BoardTest::DoubleClick(QPoint point) const
{
    SendMouse(ViewWidget(), QEvent::MouseButtonDblClick, Qt::LeftButton, Qt::LeftButton, point, Qt::NoModifier);
}

void BoardTest::HoldDigit(int digit, bool keypad) const
{
    SendDigit(QEvent::KeyPress, digit, keypad);
}

void BoardTest::LetGoDigit(int digit, bool keypad) const
{
    SendDigit(QEvent::KeyRelease, digit, keypad);
}

// Must be called before the action that opens the menu; only that next show uses the check and
// answer.
void BoardTest::OnNextMenu(std::function<void()> check, int item) const
{
    menu->check = std::move(check);
    menu->answer = item;
}

int BoardTest::MenusShown() const
{
    return menu->shown;
}
