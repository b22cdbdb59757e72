#pragma once
// The main window: the frame of the whole program with its menu bar and menu handlers, the
// shared popup menu, the board, the token palette and the map tabs. It keeps its
// caption current, remembers its placement, is the first fixed recipient of every game
// event (and hands the broadcaster the others), and runs the closing of the program: the
// save prompt, the release of the game and the end of the event loop. What is unloaded
// after the loop has returned is in UnloadWindow, so no window is destroyed under its own
// handler.
#include "core/FMainMdi.h"
#include "core/IAsyncEvent.h"
#include "model/CGameEventListenerBase.h"
#include "model/IGameEventRecipients.h"
#include "ui/CMenuBar.h"
#include "ui/CPictureLossNotice.h"

#include <array>
#include <functional>
#include <memory>
#include <string>

class CMapTabs;
class CWindowPlacement;
class ContextMenu;
class FBoardMdc;
class FrameWindow;
class CMenuHandler;
class PointerPosition;
class FMapTextWin;
class frmMapText;
class UPallet;
class mdcBoard;

class mdiMain final : public FMainMdi,
                      public CGameEventListenerBase,
                      public IGameEventRecipients,
                      public IAsyncEvent,
                      public std::enable_shared_from_this<mdiMain> {
public:
    struct Services {
        std::shared_ptr<ContextMenu> popupScreen;         // shows the shared popup menu
        std::shared_ptr<PointerPosition> pointerPosition; // the board moves the pointer
    };

    explicit mdiMain(Services services);
    ~mdiMain() override;

    void Load() override;
    void Show() override;
    void Hide() override;
    void Unload() override;
    void SetFocus() override;
    WindowHandle AsOwner() const override;
    std::shared_ptr<CPopupMenu> PopupMenu() const override;
    // The board window; empty before Load.
    std::shared_ptr<FBoardMdc> BoardMdc() const override;
    std::shared_ptr<FMapTextWin> MapTextWin() const override;
    // Notes the picture and asks the clock for a call, so that an entry follows the paint
    // and tells it once it has settled.
    void NotifyPictureLost(const std::string& module, const std::string& picture, PictureLoss::Reason reason) override;
    // The token palette along the left edge; empty before Load.
    std::shared_ptr<UPallet> Pallet() const { return pallet_; }
    // Whether the palette may start a drag: only while a module and a game are current.
    static bool DragAllowed();

    // The handler of one menu; empty before Load and after UnloadWindow.
    std::shared_ptr<CMenuHandler> MenuHandler(CMenuBar::Menu menu) const;

    // After the event loop has ended: unloads the map text window (its text is not taken),
    // stores the placement and releases the menu handlers and the popup menu. The root is
    // disposed after it.
    void UnloadWindow();

    // Runs when a menu opens, before every menu command, when the window is activated, on a
    // press in the board and before the close prompt, so that text typed but not yet
    // committed becomes an edit first. Load sets it to the map text window's commit.
    void SetPendingEditCommit(std::function<void()> commit) { pendingEditCommit_ = std::move(commit); }

    std::string Caption() const;
    CMapTabs& MapTabs() const { return *tabs_; }
    FrameWindow& Frame() const { return *frame_; }

    // The fixed recipients: 1 this window, 2 the board, 3 the map text window, 4 to 9 the
    // menu handlers in menu order.
    std::shared_ptr<IGameEventListener> FixedRecipient(int position) override;

    // Event 1: highlight the selected map tab, after the window has handled the selection.
    // Event 2 does nothing itself: it is an entry after the paint that lost a picture, and
    // what runs once it has settled tells the user.
    void Invoke(std::int32_t eventId, const std::string& data) override;

    void NotifyOfGameEdit() override;
    void NotifyOfGroupSwitch(const std::string& oldGroupId, const std::string& newGroupId) override;
    void NotifyOfMapAdd(const std::string& mapId) override;
    void NotifyOfMapDelete(const std::string& mapId) override;
    void NotifyOfMapEdit(const std::string& mapId) override;
    void NotifyOfMapSwitch(const std::string& oldMapId, const std::string& newMapId) override;
    void NotifyOfNewContext() override;
    void NotifyOfNewGame() override;

private:
    void LoadMenuHandlers();
    void UpdateCaption();
    // The close request: false keeps the window open.
    bool QueryClose();
    void PlacementChanged();
    void HighlightLater();

    void CommitPendingEdits() const;

    Services services_;
    std::unique_ptr<FrameWindow> frame_;
    std::unique_ptr<CMenuBar> menus_;
    std::array<std::shared_ptr<CMenuHandler>, CMenuBar::kMenuCount> handlers_{};
    std::shared_ptr<CPopupMenu> popup_;
    std::shared_ptr<mdcBoard> board_;
    std::shared_ptr<UPallet> pallet_;
    std::shared_ptr<frmMapText> mapTextWin_;
    std::unique_ptr<CMapTabs> tabs_;
    std::unique_ptr<CWindowPlacement> placement_;
    std::function<void()> pendingEditCommit_;
    CPictureLossNotice pictureLosses_;
    bool storingPlacement_ = false;
};
