#include "ui/frmMapText.h"

#include "actions/CActionEditMapText.h"
#include "actions/CActionMgr.h"
#include "core/CConfiguration.h"
#include "core/CGui.h"
#include "core/FMainMdi.h"
#include "core/MMain.h"
#include "core/RecordText.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "platform/controls/TextBox.h"
#include "platform/windows/Screen.h"
#include "platform/windows/ToolWindow.h"
#include "ui/MainWindowHandle.h"

namespace {

constexpr const char* kSection = "frmMapText";
constexpr int kDefaultWidth = Twips::FromPixels(350);
constexpr int kDefaultHeight = Twips::FromPixels(250);
constexpr int kMinimumWidth = Twips::FromPixels(250);
// A game file keeps a map's text with a 16-bit length.
constexpr int kTextLimit = 32767;
constexpr std::int32_t kDarkBlue = 0xC00000; // red 0, green 0, blue 192

std::shared_ptr<CMap> ActiveMap()
{
    const auto app = GetApp();
    const auto game = app ? app->Game() : nullptr;
    const auto group = game ? game->ActiveMapGroup() : nullptr;
    return group ? group->ActiveMap() : nullptr;
}

// The stored placement; one that is no window, or that no screen shows any more (a monitor
// that is gone), gives the default: 350 x 250 pixels centred on the screen.
Twips::Rect StoredPlacement(const CConfiguration& config)
{
    const Twips::Rect screen = Screen::Primary();
    const Twips::Rect fallback{(screen.width - kDefaultWidth) / 2, (screen.height - kDefaultHeight) / 2, kDefaultWidth,
                               kDefaultHeight};
    const Twips::Rect stored{
        config.GetNumber(kSection, "Left", fallback.left), config.GetNumber(kSection, "Top", fallback.top),
        config.GetNumber(kSection, "Width", fallback.width), config.GetNumber(kSection, "Height", fallback.height)};
    return stored.width > 0 && stored.height > 0 && Screen::Shows(stored) ? stored : fallback;
}

void FocusMainWindow()
{
    const auto app = GetApp();
    const auto gui = app ? app->Gui() : nullptr;
    if (const auto mainMdi = gui ? gui->MainMdi() : nullptr) {
        mainMdi->SetFocus();
    }
}

} // namespace

frmMapText::frmMapText() = default;

frmMapText::~frmMapText() = default;

void frmMapText::Load()
{
    if (window_) {
        return;
    }
    window_ = std::make_unique<ToolWindow>("Map Text");
    text_ = &window_->SetClient<TextBox>(TextBoxStyle{.multiLine = true,
                                                      .maxLength = kTextLimit,
                                                      .verticalScrollBar = true,
                                                      .selectAllOnFocus = false,
                                                      .characters = RecordText::Rule()});
    text_->SetFont("Courier New", 10.5);
    text_->SetForeColor(kDarkBlue);
    window_->SetMinimumWidth(kMinimumWidth);
    if (const auto app = GetApp()) {
        window_->SetPlacement(StoredPlacement(*app->Config()));
    }
    window_->SetActivateHandler([this](bool active) { Activated(active); });
    window_->SetCloseBoxHandler([this] { CloseBox(); });
    window_->SetResizeHandler([this] { SavePlacement(); });
    // Alt leads to the main window's menu bar: the main window takes the focus, and this
    // window's deactivation commits the text.
    window_->SetAltKeyHandler(FocusMainWindow);
}

void frmMapText::Show()
{
    ShowOverMainWindow(ToolWindow::Keys::Take);
}

void frmMapText::ShowOverMainWindow(ToolWindow::Keys keys)
{
    Load();
    window_->Show(MainWindowHandle(), keys);
    if (!active_) {
        RefreshText();
    }
}

void frmMapText::Hide()
{
    if (!window_) {
        return;
    }
    window_->Hide();
    if (active_) {
        active_ = false;
        CommitText();
    }
}

void frmMapText::Unload()
{
    active_ = false;
    window_.reset();
    text_ = nullptr;
}

bool frmMapText::Visible() const
{
    return window_ && window_->IsVisible();
}

void frmMapText::CommitPendingText()
{
    CommitText();
}

void frmMapText::NotifyOfMapEdit(const std::string&)
{
    RefreshText();
}

void frmMapText::NotifyOfMapSwitch(const std::string&, const std::string&)
{
    RefreshText();
    // Up by itself, the window leaves the keyboard on the main window, whose command made the
    // switch: the keys that follow are meant for its menus.
    if (text_ && !text_->Text().empty() && !Visible()) {
        ShowOverMainWindow(ToolWindow::Keys::Leave);
    }
}

void frmMapText::NotifyOfNewGame()
{
    const auto app = GetApp();
    if (!app || !app->Game()) {
        Hide();
    }
}

void frmMapText::Activated(bool active)
{
    if (active && !active_) {
        active_ = true;
        RefreshText();
    } else if (!active && active_) {
        active_ = false;
        CommitText();
    }
}

void frmMapText::CloseBox()
{
    SavePlacement();
    Hide();
}

void frmMapText::RefreshText()
{
    const auto map = ActiveMap();
    if (!map || !text_) {
        return;
    }
    // The same text is not put in again, so the cursor stays where the user left it when the
    // window's own commit comes back as the map's edit.
    if (text_->Text() != map->Text()) {
        text_->SetText(map->Text());
    }
    shownText_ = text_->Text();
    // Only the map's own protection counts, not a frozen map group.
    text_->SetReadOnly(map->Frozen());
}

void frmMapText::CommitText()
{
    const auto map = ActiveMap();
    if (!map || !text_) {
        return;
    }
    const std::string text = text_->Text();
    if (text == shownText_ || text == map->Text()) {
        return;
    }
    auto edit = std::make_shared<CActionEditMapText>();
    edit->MapId = map->Id();
    edit->NewText = text;
    GetApp()->ActionMgr()->Execute(edit);
}

void frmMapText::SavePlacement() const
{
    const auto app = GetApp();
    if (!app || !window_) {
        return;
    }
    const Twips::Rect placement = window_->Placement();
    const auto config = app->Config();
    config->SetValue(kSection, "Left", std::to_string(placement.left));
    config->SetValue(kSection, "Top", std::to_string(placement.top));
    config->SetValue(kSection, "Width", std::to_string(placement.width));
    config->SetValue(kSection, "Height", std::to_string(placement.height));
}
