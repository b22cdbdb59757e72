#pragma once
// The full-screen view: a snapshot of the board (the active map with its units, labels and
// arrows), shrunk to fit the screen if needed and centred, until the user presses Esc. The
// view is modal, so the game cannot change under it; the snapshot is taken half a second
// and one second after each activation, through the clock. No board-sized picture is kept
// while the view is closed.
#include "core/IAsyncEvent.h"
#include "ui/FFullScreenDlg.h"

#include <cstdint>
#include <memory>
#include <string>

class CClock;
class FullScreenWindow;

class frmFullScreen final : public FFullScreenDlg,
                            public IAsyncEvent,
                            public std::enable_shared_from_this<frmFullScreen> {
public:
    // The clock that brings the refreshes.
    explicit frmFullScreen(std::weak_ptr<CClock> clock);
    ~frmFullScreen() override;

    // Shows the current module's board over the whole screen; without a board picture
    // there is nothing to show and nothing happens.
    void Display() override;
    // A refresh from the clock. One that comes after the view was closed does nothing.
    void Invoke(std::int32_t eventId, const std::string& data) override;

private:
    void Activated();
    void RequestRefresh();
    // Copies the board's current picture into the view, stretched over the snapshot box.
    void RefreshSnapshot();

    std::weak_ptr<CClock> clock_;
    // The window exists only while the view is displayed.
    std::unique_ptr<FullScreenWindow> window_;
    // Set when the second refresh after an activation has been asked for.
    bool refreshScheduled_ = false;
};
