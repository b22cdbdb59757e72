#pragma once
// The board window: the active map of the active group of the current game, its units as
// pictures with labels at their map positions and its arrows over them. It follows the
// game through the game events, item by item or by a rebuild, and turns the user's keys,
// presses and drags into calls of the token of the unit concerned; it never changes the
// game itself, except for tearing units off a stack.
#include "board/CUnitDrag.h"
#include "board/IDragDropObserver.h"
#include "core/FBoardMdc.h"
#include "model/CGameEventListenerBase.h"
#include "platform/drag/DropTarget.h"
#include "platform/mapview/MapViewInput.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class CArrow;
class CDragDropMgr;
class CMap;
class CMapScrollDrag;
class CUnit;
class DocumentArea;
class KeyboardState;
class MapView;
class PointerPosition;
class UArrowCanvas;
struct MapViewItem;

class mdcBoard final : public FBoardMdc,
                       public CGameEventListenerBase,
                       public MapViewInput,
                       public DropTarget,
                       public IDragDropObserver,
                       public std::enable_shared_from_this<mdcBoard> {
public:
    // The pointer states.
    static constexpr int CursorNormal = 0;
    static constexpr int CursorHotspot = 1;
    static constexpr int CursorMapScroll = 2;
    // The label background of a frozen map: a dark slate blue-grey, the look of an inactive
    // caption, dark enough for the light label colours the modules use (red in the low byte).
    static constexpr std::int32_t kFrozenLabelBackColor = 0x584840;

    mdcBoard(std::shared_ptr<const KeyboardState> keyboard, std::shared_ptr<PointerPosition> pointer);
    ~mdcBoard() override;
    mdcBoard(const mdcBoard&) = delete;
    mdcBoard& operator=(const mdcBoard&) = delete;

    // FBoardMdc
    void Load() override;
    void Show() override;
    void Hide() override;
    void Unload() override;
    float Height() const override;
    float Width() const override;
    int UpdateLock() const override { return updateLock_; }
    void SetUpdateLock(int value) override;
    void PaintToPbox(PictureBox& box) override;

    // The game events the board follows, as the second recipient of every broadcast.
    void NotifyOfArrowAdd(const std::string& arrowId) override;
    void NotifyOfArrowDelete(const std::string& arrowId) override;
    void NotifyOfArrowEdit(const std::string& arrowId) override;
    void NotifyOfGroupSwitch(const std::string& oldGroupId, const std::string& newGroupId) override;
    void NotifyOfMapEdit(const std::string& mapId) override;
    void NotifyOfMapSwitch(const std::string& oldMapId, const std::string& newMapId) override;
    void NotifyOfNewContext() override;
    void NotifyOfNewGame() override;
    void NotifyOfUnitAdd(const std::string& unitId) override;
    void NotifyOfUnitDelete(const std::string& unitId) override;
    void NotifyOfUnitEdit(const std::string& unitId) override;

    // MapViewInput: the map view makes each one an entry from the event loop.
    void KeyDown(int& keyCode, int shift) override;
    void MouseDown(int button, int shift, double x, double y) override;
    void MouseMove(int button, int shift, double x, double y) override;
    void MouseUp(int button, int shift, double x, double y) override;

    // DropTarget: the drags of the program over the board, in map pixels. Drag-over refuses
    // drops on a frozen map and shows a dragged unit's picture following the pointer (an
    // arrow handle moves its arrow end in the model at once); the drop hands the new place,
    // the merge or the new piece to the token.
    void DragOver(const std::string& data, int& effect, int button, int shift, float x, float y, int state) override;
    void Drop(const std::string& data, int& effect, int button, int shift, float x, float y) override;
    // IDragDropObserver: a unit drag ended nowhere; its picture goes back to the unit's place.
    void NotifyNullDrop() override;

    // The document area that scrolls the board, for the main window's layout; the board's
    // own view and arrow canvas. All live as long as the board.
    DocumentArea& Area() const { return *area_; }
    const MapView& View() const { return *view_; }
    const UArrowCanvas& Arrows() const { return *arrows_; }
    // The id of the map whose units the board shows; "" while no game is open.
    const std::string& ShownMapId() const { return shownMapId_; }
    int CursorState() const { return cursorState_; }
    // Runs first on every press in the board, before the press does anything: the main
    // window commits text pending in another window there.
    void SetPressHandler(std::function<void()> handler) { pressHandler_ = std::move(handler); }

private:
    // The active map of the active group of the current game, or nothing.
    static std::shared_ptr<CMap> ActiveMap();
    // The arrow of that id on the active map, or nothing.
    static std::shared_ptr<CArrow> ActiveArrow(const std::string& arrowId);
    // Whether a game event is held back by the update lock (which notes that it came).
    bool Deferred();
    bool Frozen() const;
    MapViewItem ItemOf(const CUnit& unit) const;
    void Rebuild();
    void UpdateMapPicture();
    void RebuildUnitItems(const CMap* map);
    void RebuildArrows(const CMap* map);
    void SetBoardCursor(int state);
    std::shared_ptr<CUnit> HitTestUnit(std::int32_t x, std::int32_t y, const std::string& skipId) const;
    void PressOnUnit(int button, std::shared_ptr<CUnit> unit, std::int32_t x, std::int32_t y);
    void DragUnit(const std::shared_ptr<CUnit>& unit, std::int32_t x, std::int32_t y);
    // The drag manager while one of its drags runs, else nothing.
    static std::shared_ptr<CDragDropMgr> RunningDrag();
    void DropUnit(std::int32_t x, std::int32_t y);
    // A new piece of the palette's token, its click region centred on (x, y).
    void DropToken(const std::string& tokenId, std::int32_t x, std::int32_t y);
    void Hover(std::int32_t x, std::int32_t y);

    std::shared_ptr<const KeyboardState> keyboard_;
    std::shared_ptr<MapView> view_;
    std::unique_ptr<DocumentArea> area_;
    // Draws on the view's lines, so it goes before the view.
    std::unique_ptr<UArrowCanvas> arrows_;
    std::unique_ptr<CMapScrollDrag> scrollDrag_;

    std::function<void()> pressHandler_;
    std::int32_t labelForeColor_ = 0;
    std::int32_t labelBackColor_ = 0;
    std::int32_t labelMovedColor_ = 0;
    std::string shownMapId_;
    // The unit being dragged on the board, from the press until the drop or the null drop.
    std::optional<CUnitDrag> drag_;
    int updateLock_ = 0;
    bool changed_ = false;
    int cursorState_ = CursorNormal;
    bool moving_ = false;
};
