/*
 * Keeps one dialog window with a single status label, built when first needed. Show and
 * UpdateStatus build it on demand, CStatusTiming chooses each caption and when to repaint, and
 * Unload drops the window together with its label.
 */
#include "ui/frmProgress.h"

#include "platform/controls/Label.h"
#include "platform/runtime/EventLoop.h"
#include "platform/windows/DialogWindow.h"
#include "ui/MainWindowHandle.h"

frmProgress::frmProgress(std::shared_ptr<const MonotonicClock> clock)
    : timing_(std::move(clock), [](std::chrono::nanoseconds time) { EventLoop::ProcessFor(time, false); })
{
}

frmProgress::~frmProgress() = default;

void frmProgress::Load()
{
    if (window_) {
        return;
    }
    auto window = std::make_unique<DialogWindow>("Please wait...", 5850, 390);
    status_ = &window->AddLabel("", {60, 60, 5715, 255},
                                {.font = "Arial", .points = 9.75, .bold = true, .color = 255 * 65536});
    // The activation runs to its end: the close box and Escape do nothing.
    window->SetCancelHandler([] {});
    window_ = std::move(window);
}

void frmProgress::Show()
{
    Load();
    status_->SetCaption("Please Wait...");
    // Each showing restarts the timing before the first status arrives.
    timing_.Reset();
    window_->ShowModeless(MainWindowHandle());
}

void frmProgress::Hide()
{
    if (window_) {
        if (timing_.PaintPending()) {
            status_->Repaint(); // the last text of a quick series is seen, however briefly
        }
        window_->Hide();
    }
}

void frmProgress::Unload()
{
    window_.reset();
    // The label lived in the window just released; clearing the pointer keeps Status returning an
    // empty string.
    status_ = nullptr;
}

void frmProgress::UpdateStatus(const std::string& message, float minDisplayTime)
{
    // Builds the window if needed, so a status may arrive before Show.
    Load();
    status_->SetCaption(timing_.Next(message, minDisplayTime));
    if (timing_.PaintNow()) {
        status_->Repaint();
    }
}

bool frmProgress::IsVisible() const
{
    return window_ && window_->IsVisible();
}

std::string frmProgress::Status() const
{
    return status_ ? status_->Caption() : std::string();
}
