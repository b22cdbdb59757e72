/*
 * Builds the ground the token tests share: one token of each kind in a module, a started root
 * whose GUI hands out the fixture's scripted menu and dialogs, and an open game made current after
 * the module. The helpers read the active map's unit list and the action history, both counted
 * from 1, into plain vectors the tests compare. Put places units straight on the map without a
 * history entry, so any entry a test sees comes from the token under test. The destructor disposes
 * the app.
 */
#include "TokenTest.h"

#include "actions/CActionMgr.h"
#include "actions/IAction.h"
#include "core/CGui.h"
#include "core/MMain.h"
#include "model/CGameEventMgr.h"
#include "platform/pictures/ImageList.h"
#include "support/TestRoot.h"
#include "tokens/CArrowToken.h"
#include "tokens/CEmptyToken.h"
#include "tokens/CNumericToken.h"
#include "tokens/CQuantityToken.h"
#include "tokens/CTextToken.h"

namespace {

// Each token's index is its position in the list counted from 1, its id also serves as its picture
// key, and bounds of -1 let the token take the whole picture as its click region.
template <class Kind>
std::shared_ptr<Kind> MakeToken(CVector<IToken>& tokens, const std::string& id, const std::string& caption)
{
    auto token = std::make_shared<Kind>();
    token->Constructor(id, static_cast<std::int16_t>(tokens.Count() + 1), std::make_shared<const std::string>("Units"),
                       caption, id, TokenTest::kImageWidth, TokenTest::kImageHeight, -1, -1, -1, -1);
    tokens.AddItem(token);
    return token;
}

} // namespace

void PrintTo(const UnitView& unit, std::ostream* out)
{
    *out << "(" << unit.x << ", " << unit.y << ") \"" << unit.caption << "\" \"" << unit.data << "\""
         << (unit.moved ? " moved" : "");
}

TokenTest::TokenTest()
{
    auto tokens = std::make_shared<CVector<IToken>>();
    quantity = MakeToken<CQuantityToken>(*tokens, "INF", "Infantry");
    image = MakeToken<CEmptyToken>(*tokens, "MARK", "Marker");
    numeric = MakeToken<CNumericToken>(*tokens, "STR", "Strength");
    text = MakeToken<CTextToken>(*tokens, "NOTE", "Note");
    arrow = MakeToken<CArrowToken>(*tokens, "ARROW", "Arrow");

    // The unit picture list has the same 40 x 30 size as the tokens.
    auto unitImages = std::make_shared<ImageList>();
    unitImages->SetImageWidth(kImageWidth);
    unitImages->SetImageHeight(kImageHeight);
    module = std::make_shared<TestContext>(std::move(tokens));
    module->SetMapWidth(kMapWidth);
    module->SetUnitImgLst(unitImages);

    // The main window must hold the board before the GUI is built from it.
    mainMdi->board = board;
    // The history and event manager are the real ones; the GUI is built from the fixture's
    // scripted window and dialogs, so the answers queued on them reach the tokens.
    const auto app = TestRoot{
        .actionMgr = MadeOnRoot<CActionMgr>, .eventMgr = Made<CGameEventMgr>, .gui = [this] {
            return std::make_shared<CGui>(CGui::Windows{.mainMdi = mainMdi,
                                                        .editUnitNumDlg = numDialog,
                                                        .editUnitTextDlg = textDialog,
                                                        .splitUnitDlg = splitDialog});
        }}.Start(monitor);
    // The module is made current before the game is made and set.
    app->SetContext(module);
    game = MakeGame(1, 1);
    app->SetGame(game);
}

TokenTest::~TokenTest()
{
    DisposeApp();
}

CActionMgr& TokenTest::History() const
{
    return *GetApp()->ActionMgr();
}

// History entries are counted from 1; the captions are listed oldest first.
std::vector<std::string> TokenTest::Entries() const
{
    std::vector<std::string> captions;
    for (int i = 1; i <= History().Actions().Count(); ++i) {
        captions.push_back(History().Actions().Item(i)->Caption());
    }
    return captions;
}

void TokenTest::Undo() const
{
    History().Undo();
}

void TokenTest::Redo() const
{
    History().Redo();
}

// Units always come from the active map of the game's active group.
std::shared_ptr<CMap> TokenTest::Map() const
{
    return game->ActiveMapGroup()->ActiveMap();
}

std::shared_ptr<CUnit> TokenTest::Put(const std::shared_ptr<IToken>& token, const std::string& id, std::int32_t x,
                                      std::int32_t y, const std::string& caption, const std::string& data,
                                      bool moved) const
{
    // The unit goes straight into the map's list and records no history entry.
    auto unit = MakeUnit(id, token, x, y, caption, data, moved);
    Map()->Units()->AddItem(unit);
    return unit;
}

// A snapshot in list order, so a comparison also checks the order of the units.
std::vector<UnitView> TokenTest::Units() const
{
    std::vector<UnitView> units;
    const auto list = Map()->Units();
    for (int i = 1; i <= list->Count(); ++i) {
        const auto unit = list->Item(i);
        units.push_back({unit->x(), unit->y(), unit->Caption(), unit->Data(), unit->HasMoved()});
    }
    return units;
}

std::vector<std::string> TokenTest::UnitIds() const
{
    std::vector<std::string> ids;
    const auto list = Map()->Units();
    for (int i = 1; i <= list->Count(); ++i) {
        ids.push_back(list->Item(i)->Id());
    }
    return ids;
}
