/*
 * Builds a borderless window from a resource picture, sized to that picture, with a shadowed
 * version line, a notice, a status label and a hidden OK button. Show and UpdateStatus use it as a
 * modeless splash, and CStatusTiming decides its status captions and repaints. Display turns the
 * same kind of window into a modal box with OK in place of the status. Each of these fills the
 * labels again, and Unload drops the window together with every control pointer.
 */
#include "ui/frmSplash.h"

#include "platform/controls/CommandButton.h"
#include "platform/controls/Label.h"
#include "platform/pictures/Picture.h"
#include "platform/runtime/EventLoop.h"
#include "platform/windows/DialogWindow.h"
#include "ui/MainWindowHandle.h"

#include <ctime>
#include <iomanip>
#include <sstream>

namespace {

constexpr int kSplashPicture = 102;
constexpr int kOnePixel = Twips::kPerPixel;

// Packs red in the low byte, green in the next and blue in the third: Rgb(0, 0, 128) is 128 *
// 65536 = 8388608.
constexpr std::int32_t Rgb(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}

int CurrentYear()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_year counts years since 1900, so adding 1900 gives the calendar year.
    return local.tm_year + 1900;
}

} // namespace

frmSplash::frmSplash(std::shared_ptr<const MonotonicClock> clock)
    : timing_(std::move(clock), [](std::chrono::nanoseconds time) { EventLoop::ProcessFor(time, false); })
{
}

frmSplash::~frmSplash() = default;

void frmSplash::Load()
{
    if (window_) {
        return;
    }
    // The size given here is replaced below by the picture's own size in twips.
    auto window = std::make_unique<DialogWindow>("", 5760, 4320, DialogWindow::Border::None);
    const auto picture = Picture::FromResource(kSplashPicture);
    window->AddPicture(*picture, 0, 0);
    const int width = Twips::FromPixels(picture->Width());
    window->SetClientSize(width, Twips::FromPixels(picture->Height()));

    const LabelStyle version{.font = "Arial", .points = 11.25, .bold = true, .align = LabelStyle::Align::Centre};
    LabelStyle versionBack = version;
    versionBack.color = Rgb(255, 255, 255);
    // A white copy of the version line, one pixel right of and below the dark one.
    infoOneBack_ = &window->AddLabel("", {kOnePixel, 1050 + kOnePixel, width, 315}, versionBack);
    LabelStyle versionFront = version;
    versionFront.color = Rgb(64, 0, 64);
    infoOne_ = &window->AddLabel("", {0, 1050, width, 315}, versionFront);
    infoTwo_ = &window->AddLabel(
        "", {0, 1860, width, 1065},
        {.font = "Arial", .points = 12, .bold = true, .color = Rgb(0, 0, 128), .align = LabelStyle::Align::Centre});
    // The status label takes 85% of the width and is centred: a width of 5760 gives 4896, starting
    // at 432.
    const int statusWidth = width * 85 / 100;
    status_ = &window->AddLabel("", {(width - statusWidth) / 2, 3120, statusWidth, 465},
                                {.font = "Arial Narrow",
                                 .points = 9.75,
                                 .bold = true,
                                 .color = Rgb(0, 0, 128),
                                 .align = LabelStyle::Align::Centre});
    ok_ = &window->AddButton("&OK", {(width - 1215) / 2, 3180, 1215, 315}, DialogWindow::ButtonRole::Ok);
    ok_->SetVisible(false);
    // The About box closes with OK, Enter and Escape; the splash has nothing to close it.
    window->SetOkHandler([this] { Hide(); });
    window->SetCancelHandler([this] {
        if (ok_->Visible()) {
            Hide();
        }
    });
    window_ = std::move(window);
}

void frmSplash::Show()
{
    Load();
    FillLabels();
    timing_.Reset();
    window_->ShowModeless({});
}

void frmSplash::Hide()
{
    if (window_) {
        if (timing_.PaintPending()) {
            status_->Repaint(); // the last text of a quick series is seen, however briefly
        }
        window_->Hide();
    }
}

void frmSplash::Unload()
{
    window_.reset();
    // Each label and the button lived in the window just released; once cleared, the accessors
    // return empty or false.
    infoOne_ = infoOneBack_ = infoTwo_ = status_ = nullptr;
    ok_ = nullptr;
}

void frmSplash::UpdateStatus(const std::string& message, float minDisplayTime)
{
    Load();
    FillLabels();
    status_->SetCaption(timing_.Next(message, minDisplayTime));
    if (timing_.PaintNow()) {
        status_->Repaint();
    }
}

void frmSplash::Display()
{
    Load();
    FillLabels();
    // OK is shown only here, so a splash opened with Show keeps its status line and has no OK.
    ok_->SetVisible(true);
    status_->SetVisible(false);
    window_->ShowModal(MainWindowHandle());
}

std::string frmSplash::VersionLine() const
{
    return infoOne_ ? infoOne_->Caption() : std::string();
}

std::string frmSplash::Status() const
{
    return status_ ? status_->Caption() : std::string();
}

bool frmSplash::StatusVisible() const
{
    return status_ && status_->Visible();
}

bool frmSplash::OkVisible() const
{
    return ok_ && ok_->Visible();
}

std::string frmSplash::VersionText()
{
    std::ostringstream text;
    // setw and setfill pad only the patch number to two digits: 1, 4 and 2 give 1.4.02.
    text << "Zentavo Version " << KORVEL_VERSION_MAJOR << '.' << KORVEL_VERSION_MINOR << '.' << std::setw(2)
         << std::setfill('0') << KORVEL_VERSION_PATCH;
    return text.str();
}

std::string frmSplash::NoticeText(int year)
{
    return "Board game situations, map by map. (c) " + std::to_string(year) + "\n" +
           "Place and move the pieces of a module,\n" + "keep every turn as a map of its own.";
}

void frmSplash::FillLabels()
{
    const std::string version = VersionText();
    infoOne_->SetCaption(version);
    infoOneBack_->SetCaption(version);
    // The year is read again each time the labels are filled.
    infoTwo_->SetCaption(NoticeText(CurrentYear()));
}
