#pragma once
// The progress window: "Please wait..." over the main window while a module is activated,
// with one status line under the status timing rule. Its waits keep the display alive but
// take no user input, so that no second command can start in the middle of the activation.
#include "core/FProgressWin.h"
#include "platform/runtime/MonotonicClock.h"
#include "ui/CStatusTiming.h"

#include <memory>
#include <string>

class DialogWindow;
class Label;

class frmProgress final : public FProgressWin {
public:
    explicit frmProgress(std::shared_ptr<const MonotonicClock> clock = MonotonicClock::System());
    ~frmProgress() override;

    void Load() override;
    void Show() override;
    void Hide() override;
    void Unload() override;
    void UpdateStatus(const std::string& message, float minDisplayTime) override;

    bool IsLoaded() const { return window_ != nullptr; }
    bool IsVisible() const;
    std::string Status() const;

private:
    CStatusTiming timing_;
    std::unique_ptr<DialogWindow> window_;
    Label* status_ = nullptr;
};
