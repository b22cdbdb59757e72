/*
 * Shows the active map's picture full screen and keeps it current. Display opens a modal
 * full-screen window owned by the main window, and each activation asks the clock for a callback
 * after 500 ms. While the window is visible, Invoke repaints the board into the shared picture
 * buffer and copies it to the window.
 */
#include "ui/frmFullScreen.h"

#include "core/CClock.h"
#include "core/CControlHost.h"
#include "core/CGui.h"
#include "core/FBoardMdc.h"
#include "core/FMainMdi.h"
#include "core/MMain.h"
#include "model/IGameContext.h"
#include "platform/pictures/Picture.h"
#include "platform/pictures/PictureBox.h"
#include "platform/windows/FullScreenWindow.h"
#include "ui/CSnapshotPlacement.h"
#include "ui/MainWindowHandle.h"

namespace {

constexpr std::int32_t kRefreshDelayMilliseconds = 500;
// The shared image buffer goes back to this size after each use.
constexpr int kIdleBufferSize = 50;

} // namespace

frmFullScreen::frmFullScreen(std::weak_ptr<CClock> clock) : clock_(std::move(clock))
{
}

frmFullScreen::~frmFullScreen() = default;

void frmFullScreen::Display()
{
    const auto app = GetApp();
    const auto context = app->Context();
    const auto picture = context ? context->MapPicture() : nullptr;
    // Without a context, a picture or a positive size, nothing is shown.
    if (!picture || picture->Width() <= 0 || picture->Height() <= 0) {
        return;
    }
    window_ = std::make_unique<FullScreenWindow>(MainWindowHandle());
    const auto place =
        CSnapshotPlacement::Fit(window_->ClientWidth(), window_->ClientHeight(), picture->Width(), picture->Height());
    window_->PlacePictureBox(place.Left, place.Top, place.Width, place.Height);
    window_->SetActivateHandler([this] { Activated(); });
    window_->SetCloseRequestHandler([this] { window_->Hide(); });
    window_->ShowModal();
    // Released after the modal loop, so a later clock callback finds no window and stops.
    window_.reset();
}

void frmFullScreen::Activated()
{
    refreshScheduled_ = false;
    RequestRefresh();
}

void frmFullScreen::RequestRefresh()
{
    if (const auto clock = clock_.lock()) {
        clock->InvokeAfter(kRefreshDelayMilliseconds, shared_from_this(), 0, "");
    }
}

void frmFullScreen::Invoke(std::int32_t, const std::string&)
{
    if (!window_ || !window_->IsVisible()) {
        return;
    }
    RefreshSnapshot();
    // The flag allows one follow-up: after an activation the snapshot is painted at about 500 and
    // 1000 ms, then not again until the next activation.
    if (!refreshScheduled_) {
        refreshScheduled_ = true;
        RequestRefresh();
    }
}

void frmFullScreen::RefreshSnapshot()
{
    const auto app = GetApp();
    const auto buffer = app->Controls()->GetControlAs<PictureBox>("picImageBuffer");
    app->Gui()->MainMdi()->BoardMdc()->PaintToPbox(*buffer);
    window_->PaintPicture(buffer->Picture());
    buffer->Resize(kIdleBufferSize, kIdleBufferSize);
}
