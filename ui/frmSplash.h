#pragma once
// The splash window: the splash picture with the version line, the product notice and a
// status line. The start procedure shows one while the root is built; the window holder
// keeps a second one as the About box, which shows an OK button instead of the status line.
#include "platform/runtime/MonotonicClock.h"
#include "ui/CStatusTiming.h"
#include "ui/FAboutDlg.h"
#include "ui/FSplashScr.h"

#include <memory>
#include <string>

class CommandButton;
class DialogWindow;
class Label;

class frmSplash final : public FSplashScr, public FAboutDlg {
public:
    explicit frmSplash(std::shared_ptr<const MonotonicClock> clock = MonotonicClock::System());
    ~frmSplash() override;

    void Load() override;
    void Show() override;
    void Hide() override;
    void Unload() override;
    void UpdateStatus(const std::string& message, float minDisplayTime) override;
    void Display() override;

    bool IsLoaded() const { return window_ != nullptr; }
    // What the labels show, for the windows that read them back.
    std::string VersionLine() const;
    std::string Status() const;
    bool StatusVisible() const;
    bool OkVisible() const;

    // "Zentavo Version " and the program's version as 1.4.02.
    static std::string VersionText();
    // Three lines, the first ending with the year.
    static std::string NoticeText(int year);

private:
    void FillLabels();

    CStatusTiming timing_;
    std::unique_ptr<DialogWindow> window_;
    Label* infoOne_ = nullptr;
    Label* infoOneBack_ = nullptr;
    Label* infoTwo_ = nullptr;
    Label* status_ = nullptr;
    CommandButton* ok_ = nullptr;
};
