/*
 * Implements the board. Load hooks the board to the map view's input and drop target, and Unload
 * unhooks it before it clears items, arrows, both drags and the shown map id. Game events either
 * rebuild the whole board from the active map (new game, group or map switch) or add, set or
 * remove single view items and arrows. While the update lock is 1 or more, each event is only
 * noted in changed_, and releasing the lock to 0 replays one NotifyOfNewGame. Presses hit-test the
 * shown map's units: a left press starts a unit drag through the drag-drop manager, a right press
 * goes to the unit's token, and Ctrl with left on empty map scrolls. Drop tells the board's own
 * unit drags from palette token drags by the drag's source.
 */
#include "board/mdcBoard.h"

#include "actions/CActionMgr.h"
#include "board/CBoardKeys.h"
#include "board/CClickRegion.h"
#include "board/CDelayedMouseCapturer.h"
#include "board/CDragDropMgr.h"
#include "board/CMapScrollDrag.h"
#include "board/CTearOff.h"
#include "board/CUnitHitTest.h"
#include "board/UArrowCanvas.h"
#include "board/UPallet.h"
#include "core/CFlagGuard.h"
#include "core/MMain.h"
#include "core/RoundToLong.h"
#include "model/CArrow.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CUnit.h"
#include "model/IGameContext.h"
#include "model/IToken.h"
#include "platform/drag/DragSourceEvents.h"
#include "platform/geometry/Twips.h"
#include "platform/mapview/DocumentArea.h"
#include "platform/mapview/MapView.h"
#include "platform/pictures/Picture.h"
#include "platform/runtime/Timer.h"
#include "tokens/CTokenSteps.h"

#include <array>

namespace {

// The pointer pictures of the board's pointer states, by state.
constexpr std::array<int, 3> kCursorPictures = {106, 101, 105};

// MouseDown compares the button and the shift value for equality, so a press with any other shift
// combination than exactly kCtrl never starts a map scroll.
constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
constexpr int kCtrl = 2;

// Runs the work at the end of a scope, also when it is left by an error.
template <class Work>
class AtScopeExit {
public:
    explicit AtScopeExit(Work work) : work_(std::move(work)) {}
    // The work runs in the destructor, so it also runs while an error unwinds the scope;
    // destructors are noexcept by default, so a work that throws ends the program, and DragUnit's
    // work catches every error it could raise.
    ~AtScopeExit() { work_(); }
    // Not copyable, so one scope's work can never run twice.
    AtScopeExit(const AtScopeExit&) = delete;
    AtScopeExit& operator=(const AtScopeExit&) = delete;

private:
    Work work_;
};

} // namespace

// The view is shared and the arrow canvas is built over it with its own timer; the scroll drag
// keeps the pointer position and the application's clock. Nothing reaches the board from the view
// until Load.
mdcBoard::mdcBoard(std::shared_ptr<const KeyboardState> keyboard, std::shared_ptr<PointerPosition> pointer)
    : keyboard_(std::move(keyboard)), view_(std::make_shared<MapView>()), area_(std::make_unique<DocumentArea>()),
      arrows_(std::make_unique<UArrowCanvas>(*view_, std::make_shared<Timer>())),
      scrollDrag_(std::make_unique<CMapScrollDrag>(std::move(pointer), GetApp()->Time()))
{
}

// The view is held by shared references (the mouse capturer gets one), so the board takes itself
// off the view's input and drop target before it goes.
mdcBoard::~mdcBoard()
{
    view_->SetInput(nullptr);
    view_->SetDropTarget(nullptr);
}

void mdcBoard::Load()
{
    // The fixed look; the module's font, colours and label transparency replace it.
    view_->SetBackColor(0);
    view_->SetLabelFont("Arial", 9, true);
    view_->SetTransparentLabels(false);
    // From here on the view's key and mouse events come to KeyDown, MouseDown, MouseMove and
    // MouseUp, and drags over it come to DragOver and Drop.
    view_->SetInput(this);
    view_->SetDropTarget(this);
    area_->Hold(*view_);
}

void mdcBoard::Show()
{
    area_->ShowDocument(true);
}

void mdcBoard::Hide()
{
    area_->ShowDocument(false);
}

// Input is unhooked first, so that no event reaches a half-cleared board; the shown map id is
// forgotten last, so a later Rebuild starts from nothing.
void mdcBoard::Unload()
{
    view_->SetInput(nullptr);
    view_->SetDropTarget(nullptr);
    Hide();
    view_->ClearItems();
    arrows_->Clear();
    drag_.reset();
    scrollDrag_->Stop();
    shownMapId_.clear();
}

// Reported in twips, converted from the view's size in pixels.
float mdcBoard::Height() const
{
    return static_cast<float>(Twips::FromPixels(view_->Height()));
}

float mdcBoard::Width() const
{
    return static_cast<float>(Twips::FromPixels(view_->Width()));
}

// Setting 0 after a nonzero lock with events noted in between replays them as one NotifyOfNewGame;
// the lock is cleared first, since Deferred would otherwise hold that call back too. Example:
// SetUpdateLock(1), three unit edits (changed_ becomes true), SetUpdateLock(0) gives one full
// rebuild. Any other value, or 0 with nothing noted, is only stored.
void mdcBoard::SetUpdateLock(int value)
{
    if (value == 0 && updateLock_ != 0 && changed_) {
        updateLock_ = 0;
        NotifyOfNewGame();
        changed_ = false;
        return;
    }
    updateLock_ = value;
}

void mdcBoard::PaintToPbox(PictureBox& box)
{
    // The screen's own painting, which works while the board is hidden; the arrows then go
    // over it as the canvas plots them, 3 pixels wide.
    view_->PaintTo(box);
    arrows_->PlotLinesToPbox(box);
}

// Nothing when there is no game, no active group or no active map.
std::shared_ptr<CMap> mdcBoard::ActiveMap()
{
    const auto game = GetApp()->Game();
    const auto group = game ? game->ActiveMapGroup() : nullptr;
    return group ? group->ActiveMap() : nullptr;
}

// Any lock of 1 or more holds an event back; 0 or a negative lock lets it through.
bool mdcBoard::Deferred()
{
    if (updateLock_ >= 1) {
        changed_ = true;
        return true;
    }
    return false;
}

// A map counts as frozen when its group or the map itself is frozen; false without a game.
bool mdcBoard::Frozen() const
{
    const auto game = GetApp()->Game();
    const auto group = game ? game->ActiveMapGroup() : nullptr;
    const auto map = group ? group->ActiveMap() : nullptr;
    return (group && group->Frozen()) || (map && map->Frozen());
}

// A unit without a token gets an empty image key; its label takes the moved colour once the unit
// has moved.
MapViewItem mdcBoard::ItemOf(const CUnit& unit) const
{
    return MapViewItem{unit.Id(), unit.Caption(), unit.Token() ? unit.Token()->UnitImage() : "",
                       unit.x(),  unit.y(),       unit.HasMoved() ? labelMovedColor_ : labelForeColor_};
}

void mdcBoard::NotifyOfNewGame()
{
    if (Deferred()) {
        return;
    }
    if (!GetApp()->Game()) {
        shownMapId_.clear();
        Hide();
        // The closed game's pieces go with it, before its memory is given back, rather than
        // when the next game shows.
        RebuildUnitItems(nullptr);
        RebuildArrows(nullptr);
        return;
    }
    // SetBoardCursor ignores a state equal to the current one, so this only resets a pointer that
    // a hover or a scroll left in another state.
    Rebuild();
    SetBoardCursor(CursorNormal);
    Show();
}

// A switch changes which map is active, so everything is rebuilt from it.
void mdcBoard::NotifyOfGroupSwitch(const std::string&, const std::string&)
{
    if (!Deferred()) {
        Rebuild();
    }
}

void mdcBoard::NotifyOfMapSwitch(const std::string&, const std::string&)
{
    if (!Deferred()) {
        Rebuild();
    }
}

// A map edit can only change the frozen state here, which UpdateMapPicture shows through the
// background colour.
void mdcBoard::NotifyOfMapEdit(const std::string&)
{
    if (!Deferred()) {
        UpdateMapPicture();
    }
}

// shownMapId_ is set from the same map the items come from, so HitTestUnit looks in the map whose
// units are drawn; the selection is cleared because the items were replaced.
void mdcBoard::Rebuild()
{
    const auto map = ActiveMap();
    UpdateMapPicture();
    RebuildUnitItems(map.get());
    RebuildArrows(map.get());
    shownMapId_ = map ? map->Id() : "";
    view_->ClearSelection();
}

// Not held back by the update lock. Without a module the picture and image list go, while items
// and arrows stay as they are.
void mdcBoard::NotifyOfNewContext()
{
    const auto context = GetApp()->Context();
    if (!context) {
        view_->SetPicture(nullptr);
        view_->SetImageList(nullptr);
        return;
    }
    labelForeColor_ = context->LabelForeColor();
    labelBackColor_ = context->LabelBackColor();
    labelMovedColor_ = context->LabelMovedColor();
    // labelBackColor_ is also what UpdateMapPicture returns to when the map is no longer frozen.
    view_->SetBackColor(labelBackColor_);
    view_->SetLabelFont(context->FontName(), context->FontSize(), true);
    view_->SetTransparentLabels(context->HasTransparentLabel());
    const auto picture = context->MapPicture();
    // The area is scrolled to the origin and the view sized to the module's map picture (0 by 0
    // without one) before the picture is set.
    area_->ScrollToOrigin();
    view_->SetSize(picture ? picture->Width() : 0, picture ? picture->Height() : 0);
    view_->SetPicture(picture);
    view_->SetImageList(context->UnitImgLst());
}

// Only the background colour changes: the frozen colour while frozen, else the module's label
// background, and it is set only when it differs from the current one.
void mdcBoard::UpdateMapPicture()
{
    if (!GetApp()->Game()) {
        return;
    }
    const std::int32_t color = Frozen() ? kFrozenLabelBackColor : labelBackColor_;
    if (view_->BackColor() != color) {
        view_->SetBackColor(color);
    }
}

void mdcBoard::RebuildUnitItems(const CMap* map)
{
    view_->ClearItems();
    const auto units = map ? map->Units() : nullptr;
    if (!units) {
        return;
    }
    // The unit collection counts from 1; empty slots are skipped.
    for (int i = 1; i <= units->Count(); ++i) {
        if (const auto unit = units->Item(i)) {
            view_->AddItem(ItemOf(*unit));
        }
    }
}

void mdcBoard::RebuildArrows(const CMap* map)
{
    if (arrows_->Count() > 0) {
        arrows_->Clear();
    }
    const auto arrows = map ? map->Arrows() : nullptr;
    if (!arrows) {
        return;
    }
    // Drawn once, when drawing is switched back on.
    arrows_->SetRedraw(false);
    for (int i = 1; i <= arrows->Count(); ++i) {
        if (const auto arrow = arrows->Item(i)) {
            arrows_->AddArrow(arrow->Id(), arrow->TailX(), arrow->TailY(), arrow->HeadX(), arrow->HeadY(),
                              arrow->Color());
        }
    }
    arrows_->SetRedraw(true);
}

// The unit is looked up on the active map, so an added unit on another map adds no item; the
// selection is cleared either way.
void mdcBoard::NotifyOfUnitAdd(const std::string& unitId)
{
    if (Deferred()) {
        return;
    }
    const auto map = ActiveMap();
    if (const auto unit = map ? map->UnitById(unitId) : nullptr) {
        view_->AddItem(ItemOf(*unit));
    }
    view_->ClearSelection();
}

void mdcBoard::NotifyOfUnitDelete(const std::string& unitId)
{
    if (Deferred()) {
        return;
    }
    // Removed by id alone; an id with no item is passed to the view as it is.
    view_->RemoveItem(unitId);
    view_->ClearSelection();
}

// SetItem replaces the existing item's picture, label, position and label colour from the model.
void mdcBoard::NotifyOfUnitEdit(const std::string& unitId)
{
    if (Deferred()) {
        return;
    }
    const auto map = ActiveMap();
    if (const auto unit = map ? map->UnitById(unitId) : nullptr) {
        view_->SetItem(ItemOf(*unit));
    }
    view_->ClearSelection();
}

std::shared_ptr<CArrow> mdcBoard::ActiveArrow(const std::string& arrowId)
{
    const auto map = ActiveMap();
    return map ? map->ArrowById(arrowId) : nullptr;
}

void mdcBoard::NotifyOfArrowAdd(const std::string& arrowId)
{
    if (Deferred()) {
        return;
    }
    if (const auto arrow = ActiveArrow(arrowId)) {
        arrows_->AddArrow(arrow->Id(), arrow->TailX(), arrow->TailY(), arrow->HeadX(), arrow->HeadY(), arrow->Color());
    }
}

void mdcBoard::NotifyOfArrowDelete(const std::string& arrowId)
{
    if (!Deferred()) {
        arrows_->RemoveArrow(arrowId);
    }
}

// Moves the arrow's ends on the canvas and repaints the view, which the canvas draws on.
void mdcBoard::NotifyOfArrowEdit(const std::string& arrowId)
{
    if (Deferred()) {
        return;
    }
    if (const auto arrow = ActiveArrow(arrowId)) {
        arrows_->MoveArrow(arrow->Id(), arrow->TailX(), arrow->TailY(), arrow->HeadX(), arrow->HeadY());
        view_->Repaint();
    }
}

// A state outside 0 to 2 sets no pointer picture but is still recorded.
void mdcBoard::SetBoardCursor(int state)
{
    if (state == cursorState_) {
        return;
    }
    if (state >= 0 && state < static_cast<int>(kCursorPictures.size())) {
        view_->SetPointerPicture(kCursorPictures[static_cast<std::size_t>(state)]);
    }
    cursorState_ = state;
}

// Searches the map named by shownMapId_, the one whose items the view shows; skipId keeps a
// dragged unit from finding itself under its own drop.
std::shared_ptr<CUnit> mdcBoard::HitTestUnit(std::int32_t x, std::int32_t y, const std::string& skipId) const
{
    const auto game = GetApp()->Game();
    const auto map = game ? game->MapById(shownMapId_) : nullptr;
    const auto units = map ? map->Units() : nullptr;
    return units ? CUnitHitTest::HitTestUnit(*view_, *units, x, y, skipId) : nullptr;
}

void mdcBoard::KeyDown(int& keyCode, int shift)
{
    CBoardKeys::KeyDown(keyCode, shift, *area_);
}

void mdcBoard::MouseDown(int button, int shift, double x, double y)
{
    if (pressHandler_) {
        pressHandler_();
    }
    const std::int32_t px = RoundToLong(x);
    const std::int32_t py = RoundToLong(y);
    if (auto unit = HitTestUnit(px, py, "")) {
        PressOnUnit(button, std::move(unit), px, py);
        return;
    }
    view_->ClearSelection();
    // On empty map only Ctrl with the left button does anything: it starts the scroll drag, shows
    // the scroll pointer and captures the mouse through a capturer the board keeps no reference
    // to.
    if (button == kLeftButton && shift == kCtrl) {
        scrollDrag_->Start();
        SetBoardCursor(CursorMapScroll);
        std::make_shared<CDelayedMouseCapturer>()->CaptureMouse(view_);
    }
}

void mdcBoard::PressOnUnit(int button, std::shared_ptr<CUnit> unit, std::int32_t x, std::int32_t y)
{
    const auto map = ActiveMap();
    // A token gesture always finds a current module and game; a frozen map takes none.
    if (!GetApp()->Context() || !map || Frozen()) {
        return;
    }
    // The unit is looked up again on the active map by id; when the hit unit is not there, the
    // press does nothing.
    unit = map->UnitById(unit->Id());
    if (!unit || !unit->Token()) {
        return;
    }
    if (button == kLeftButton) {
        // A quantity token pressed with a numeric key held tears that many units off at the press
        // point and drags the torn-off unit; when no unit comes back, the pressed unit is dragged.
        if (unit->Token()->Class() == "CQuantityToken") {
            if (const int count = CTearOff::GetPressedNumeric(*keyboard_); count != 0) {
                const std::string tornOff = CTearOff::TearOffUnits(*unit, count, x, y);
                if (auto torn = tornOff.empty() ? nullptr : map->UnitById(tornOff)) {
                    unit = std::move(torn);
                }
            }
        }
        DragUnit(unit, x, y);
    } else if (button == kRightButton) {
        view_->SelectItem(unit->Id());
        // The unit stays selected while its token handles the right click, and the guard clears
        // the selection even when the handler throws.
        const AtScopeExit deselect([this] { view_->ClearSelection(); });
        unit->Token()->HandleRightClick(*RootPart(&CZentavo::ActionMgr), unit);
    }
}

void mdcBoard::MouseMove(int, int, double x, double y)
{
    // A move that arrives while the previous one is still handled is dropped.
    if (moving_) {
        return;
    }
    const CFlagGuard guard(moving_);
    // While a scroll drag runs the area follows the pointer and hovering is skipped.
    if (scrollDrag_->Active()) {
        scrollDrag_->Move(*area_);
    } else {
        Hover(RoundToLong(x), RoundToLong(y));
    }
}

void mdcBoard::Hover(std::int32_t x, std::int32_t y)
{
    const auto unit = HitTestUnit(x, y, "");
    if (!unit) {
        SetBoardCursor(CursorNormal);
        // The tooltip is reset only when one is showing.
        if (!view_->ToolTip().empty()) {
            view_->SetToolTip("");
        }
        return;
    }
    SetBoardCursor(CursorHotspot);
    view_->SetToolTip(unit->Token()->Caption());
}

void mdcBoard::MouseUp(int, int, double, double)
{
    // Every release clears the selection; the pointer and the scroll drag are reset only when a
    // scroll drag runs.
    view_->ClearSelection();
    if (scrollDrag_->Active()) {
        SetBoardCursor(CursorNormal);
        scrollDrag_->Stop();
    }
}

void mdcBoard::DragUnit(const std::shared_ptr<CUnit>& unit, std::int32_t x, std::int32_t y)
{
    const auto place = view_->PlaceOf(unit->Id());
    // A unit with no item in the view is not dragged.
    if (!place) {
        return;
    }
    // drag_ keeps the unit, the press point and the item's top-left corner for Over and Drop.
    drag_.emplace(unit, x, y, place->left, place->top);
    // However the drag ends (a failure included) the picture is never left displaced: the
    // drop and the null drop let go of the unit, and one still held goes back to its place.
    const AtScopeExit restore([this] {
        if (!drag_) {
            return;
        }
        try {
            NotifyNullDrop();
        } catch (...) {
            // The drag's own error is on its way to the user; this one would only hide it.
        }
    });
    // The drag runs inside this call with the board as its null-drop observer. After a successful
    // drop DropUnit has already reset drag_, so the restore finds nothing to do.
    RootPart(&CZentavo::DragDropMgr)->StartDrag(view_.get(), this);
}

std::shared_ptr<CDragDropMgr> mdcBoard::RunningDrag()
{
    auto manager = GetApp()->DragDropMgr();
    return manager && manager->DragInProgress() ? manager : nullptr;
}

void mdcBoard::DragOver(const std::string&, int& effect, int, int, float x, float y, int state)
{
    const auto manager = RunningDrag();
    // Only the program's own drags, and only while a module and a game are current.
    if (!manager || !GetApp()->Context() || !ActiveMap() || Frozen()) {
        // The effect is changed only here; on every other path it stays as given.
        effect = DropEffect::None;
        return;
    }
    // The picture follows the pointer only for the board's own unit drag, and not when the drag
    // leaves the view.
    if (state != kLeave && manager->Source() == view_.get() && drag_) {
        drag_->Over(*view_, RoundToLong(x), RoundToLong(y));
    }
}

void mdcBoard::Drop(const std::string&, int&, int, int, float x, float y)
{
    const auto manager = RunningDrag();
    if (!manager) {
        return;
    }
    if (manager->Source() == view_.get()) {
        DropUnit(RoundToLong(x), RoundToLong(y));
    } else if (const auto* pallet = dynamic_cast<const UPallet*>(manager->Source())) {
        DropToken(pallet->DragTokenId(), RoundToLong(x), RoundToLong(y));
    }
}

void mdcBoard::DropToken(const std::string& tokenId, std::int32_t x, std::int32_t y)
{
    const auto tokens = RootPart(&CZentavo::Context)->Tokens();
    // A position of 0 is taken as not found, so a token missing from the module's list drops
    // nothing; found tokens are taken by that position.
    const int position = tokens ? SearchById(*tokens, tokenId) : 0;
    if (position == 0) {
        return;
    }
    const auto token = tokens->Item(position);
    // The drop point becomes the corner at which the token's click region is centred on it.
    const CMapPoint corner = CClickRegion::CentredAt(*token, x, y);
    token->HandleDrop(*RootPart(&CZentavo::ActionMgr), corner.x, corner.y);
    view_->ClearSelection();
}

void mdcBoard::DropUnit(std::int32_t x, std::int32_t y)
{
    if (!drag_) {
        return;
    }
    // The guard ends the drag even when the token's drop throws, so the restore in DragUnit then
    // finds no drag.
    const AtScopeExit done([this] {
        drag_.reset();
        view_->ClearSelection();
    });
    const auto& unit = drag_->Unit();
    // Only a token that supports moving onto another unit looks for a unit under the drop,
    // skipping the dragged unit itself.
    const auto under = unit->Token()->SupportsMoveOnto() ? HitTestUnit(x, y, unit->Id()) : nullptr;
    drag_->Drop(under, x, y);
}

void mdcBoard::NotifyNullDrop()
{
    const std::string unitId = drag_ ? drag_->Unit()->Id() : "";
    // The drag is dropped before NotifyOfUnitEdit resets the item from the model, which puts the
    // picture back; while the update lock holds, the edit is only noted for the later rebuild.
    drag_.reset();
    if (!unitId.empty()) {
        NotifyOfUnitEdit(unitId);
    }
    view_->ClearSelection();
}
