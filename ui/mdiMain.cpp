#include "ui/mdiMain.h"

#include "actions/CActionMgr.h"
#include "board/UPallet.h"
#include "board/mdcBoard.h"
#include "core/CClock.h"
#include "core/CConfiguration.h"
#include "core/CPopupMenu.h"
#include "core/IPersistMgr.h"
#include "core/MMain.h"
#include "model/CGame.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/IGameContext.h"
#include "platform/input/KeyboardState.h"
#include "platform/mapview/DocumentArea.h"
#include "platform/pictures/Picture.h"
#include "platform/runtime/EventEntry.h"
#include "platform/runtime/EventLoop.h"
#include "platform/windows/FrameWindow.h"
#include "platform/windows/Screen.h"
#include "ui/CActionMenu.h"
#include "ui/CFileMenu.h"
#include "ui/CGameMenu.h"
#include "ui/CHelpMenu.h"
#include "ui/CMapLossNotice.h"
#include "ui/CMapTabs.h"
#include "ui/CToolsMenu.h"
#include "ui/CViewMenu.h"
#include "ui/CWindowPlacement.h"
#include "ui/frmMapText.h"

namespace {

constexpr std::int32_t kHighlightTabs = 1;
// A deferred call that does nothing itself: it is an event entry, whose end lets the settled
// hook tell what a paint noted (NotifyPictureLost).
constexpr std::int32_t kEntryAfterPaint = 2;
constexpr int kIcon = 103;

} // namespace

mdiMain::mdiMain(Services services) : services_(std::move(services))
{
}

mdiMain::~mdiMain() = default;

void mdiMain::Load()
{
    frame_ = std::make_unique<FrameWindow>();
    frame_->SetIcon(*Picture::FromResource(kIcon));
    menus_ = std::make_unique<CMenuBar>();
    frame_->SetMenus(menus_->Tree());
    LoadMenuHandlers();
    popup_ = std::make_shared<CPopupMenu>(services_.popupScreen);
    board_ = std::make_shared<mdcBoard>(std::make_shared<KeyboardState>(), services_.pointerPosition);
    board_->Load();
    frame_->SetClient(board_->Area().Widget());
    pallet_ = UPallet::Create();
    pallet_->SetBeginDragHandler([](bool& cancel) { cancel = !DragAllowed(); });
    frame_->SetLeftPane(pallet_->Widget());
    frame_->ShowLeftPane(false);
    const auto mapText = std::make_shared<frmMapText>();
    mapText->Load();
    mapTextWin_ = mapText;
    SetPendingEditCommit([mapText] { mapText->CommitPendingText(); });
    board_->SetPressHandler([this] { CommitPendingEdits(); });
    tabs_ = std::make_unique<CMapTabs>(CMapTabs::Owner{
        .source = this,
        .updateCaption = [this] { UpdateCaption(); },
        .palletWidth = [this] { return pallet_->Width(); },
        .minimised = [this] { return frame_->WindowState() == FrameWindow::State::Minimised; },
        // A tab switch moves the map text window to another map: what was typed goes first.
        .pressed = [this] { CommitPendingEdits(); },
    });
    frame_->SetBottomPane(tabs_->Strip().Container());
    frame_->SetCloseHandler([this] { return QueryClose(); });
    frame_->SetCommandHandler([this] { CommitPendingEdits(); });
    frame_->SetActivateHandler([this] { CommitPendingEdits(); });
    GetApp()->EventMgr()->SetFixedRecipients(weak_from_this());
    // A map lost on the way is told once the command has stopped and the windows agree; a
    // picture lost while a window painted, once the entry after the paint has stopped.
    EventEntry::SetSettled([weak = weak_from_this()] {
        CMapLossNotice::TellUntold();
        if (const auto main = weak.lock()) {
            main->pictureLosses_.TellUntold();
        }
    });

    placement_ = std::make_unique<CWindowPlacement>(GetApp()->Config(), Screen::Primary(), Screen::Shows);
    const CWindowPlacement::Placement placement = placement_->Restore();
    frame_->SetPlacementHandler([this] { PlacementChanged(); });
    frame_->SetPlacement(placement.rect);
    frame_->SetWindowState(placement.state);
}

void mdiMain::LoadMenuHandlers()
{
    // In menu order.
    handlers_ = {std::make_shared<CFileMenu>(), std::make_shared<CActionMenu>(), std::make_shared<CViewMenu>(),
                 std::make_shared<CGameMenu>(), std::make_shared<CToolsMenu>(),  std::make_shared<CHelpMenu>()};
    for (std::size_t menu = 0; menu < handlers_.size(); ++menu) {
        handlers_[menu]->Constructor(menus_->Items(static_cast<CMenuBar::Menu>(menu)));
    }
}

void mdiMain::Show()
{
    UpdateCaption();
    frame_->Show();
}

void mdiMain::Hide()
{
    frame_->Hide();
}

void mdiMain::Unload()
{
    frame_->Close();
}

void mdiMain::SetFocus()
{
    frame_->SetFocus();
}

WindowHandle mdiMain::AsOwner() const
{
    return frame_ ? frame_->Handle() : WindowHandle{};
}

std::shared_ptr<CPopupMenu> mdiMain::PopupMenu() const
{
    return popup_;
}

std::shared_ptr<FBoardMdc> mdiMain::BoardMdc() const
{
    return board_;
}

std::shared_ptr<FMapTextWin> mdiMain::MapTextWin() const
{
    return mapTextWin_;
}

std::shared_ptr<CMenuHandler> mdiMain::MenuHandler(CMenuBar::Menu menu) const
{
    return handlers_[static_cast<std::size_t>(menu)];
}

void mdiMain::UnloadWindow()
{
    EventEntry::SetSettled(nullptr);
    mapTextWin_->Unload();
    if (frame_->WindowState() == FrameWindow::State::Normal) {
        placement_->StoreNormal(frame_->Placement());
    } else {
        placement_->StoreState(frame_->WindowState());
    }
    handlers_ = {};
    popup_.reset();
}

std::string mdiMain::Caption() const
{
    return frame_->Caption();
}

std::shared_ptr<IGameEventListener> mdiMain::FixedRecipient(int position)
{
    if (position == 1) {
        return shared_from_this();
    }
    if (position == 2) {
        return board_;
    }
    if (position == 3) {
        return mapTextWin_;
    }
    const int handler = position - 4;
    if (handler >= 0 && handler < CMenuBar::kMenuCount) {
        return handlers_[static_cast<std::size_t>(handler)];
    }
    return nullptr;
}

void mdiMain::NotifyPictureLost(const std::string& module, const std::string& picture, PictureLoss::Reason reason)
{
    const auto app = GetApp();
    if (pictureLosses_.Note({module, {picture, reason}})) {
        // The loss is told by the settled hook (see Load), which runs when an outermost event
        // entry ends. A paint is no entry of its own, and may come with none to follow it: the
        // call queued here is one, and the loss is told when it, or the command running
        // meanwhile, has ended.
        app->Clock()->InvokeAfter(0, shared_from_this(), kEntryAfterPaint, "");
    }
}

void mdiMain::Invoke(std::int32_t eventId, const std::string& /*data*/)
{
    if (eventId == kHighlightTabs) {
        tabs_->Highlight();
    }
    // kEntryAfterPaint has nothing to do here: the end of its entry is what it is for.
}

void mdiMain::NotifyOfGameEdit()
{
    UpdateCaption();
}

void mdiMain::NotifyOfGroupSwitch(const std::string& /*oldGroupId*/, const std::string& /*newGroupId*/)
{
    UpdateCaption();
    tabs_->Rebuild();
    HighlightLater();
}

void mdiMain::NotifyOfMapAdd(const std::string& /*mapId*/)
{
    tabs_->MapAdded();
}

void mdiMain::NotifyOfMapDelete(const std::string& mapId)
{
    tabs_->MapDeleted(mapId);
}

void mdiMain::NotifyOfMapEdit(const std::string& mapId)
{
    tabs_->MapEdited(mapId);
}

void mdiMain::NotifyOfMapSwitch(const std::string& /*oldMapId*/, const std::string& newMapId)
{
    tabs_->MapSwitched(newMapId);
}

void mdiMain::NotifyOfNewContext()
{
    UpdateCaption();
    pallet_->NotifyContextChanged();
    frame_->ShowLeftPane(GetApp()->Context() != nullptr);
}

void mdiMain::NotifyOfNewGame()
{
    UpdateCaption();
    if (GetApp()->Game()) {
        frame_->ShowLeftPane(true);
        tabs_->Rebuild();
        tabs_->ShowStrip();
        HighlightLater();
    } else {
        tabs_->HideStrip();
        frame_->ShowLeftPane(false);
    }
    GetApp()->ActionMgr()->Clear();
}

void mdiMain::UpdateCaption()
{
    const auto app = GetApp();
    std::string caption = app->Name();
    if (const auto context = app->Context()) {
        caption += " [" + context->Caption() + "]";
    }
    if (const auto game = app->Game()) {
        caption = game->Name() + " - " + caption;
        const auto group = game->ActiveMapGroup();
        if (const auto map = group ? group->ActiveMap() : nullptr) {
            caption += " - [" + map->Name() + "]";
        }
    }
    frame_->SetCaption(" " + caption);
}

bool mdiMain::QueryClose()
{
    CommitPendingEdits();
    const auto app = GetApp();
    if (app->Context() && app->Game()) {
        if (!app->PersistMgr()->AbandonCurrentGame()) {
            return false;
        }
        frame_->Hide();
        EventLoop::ProcessPending(true);
        app->SetGame(nullptr);
        app->EventMgr()->NotifyOfNewGame(this);
    }
    EventLoop::Quit();
    return true;
}

void mdiMain::PlacementChanged()
{
    // Only a normal window's placement is kept; storing it may itself move the window.
    if (storingPlacement_ || frame_->WindowState() != FrameWindow::State::Normal) {
        return;
    }
    storingPlacement_ = true;
    placement_->StoreNormal(frame_->Placement());
    storingPlacement_ = false;
}

void mdiMain::HighlightLater()
{
    GetApp()->Clock()->InvokeAfter(1, shared_from_this(), kHighlightTabs, "");
}

bool mdiMain::DragAllowed()
{
    const auto app = GetApp();
    return app->Context() && app->Game();
}

void mdiMain::CommitPendingEdits() const
{
    if (pendingEditCommit_) {
        pendingEditCommit_();
    }
}
