#include "board/UPallet.h"

#include "board/CDragDropMgr.h"
#include "core/CClock.h"
#include "core/CFlagGuard.h"
#include "core/MMain.h"
#include "model/IGameContext.h"
#include "model/IToken.h"
#include "platform/geometry/Twips.h"
#include "platform/runtime/EventEntry.h"
#include "platform/windows/Screen.h"

#include <algorithm>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace {

// The scroll buttons' size: 228 x 180 twips.
constexpr int kScrollButtonWidth = 15;
constexpr int kScrollButtonHeight = 12;
// The widest caption takes this share of the screen's width at most.
constexpr int kCaptionShareOfScreen = 3;

std::shared_ptr<IGameContext> CurrentContext()
{
    const auto app = GetApp();
    return app ? app->Context() : nullptr;
}

// The current module's token with the id, found as the program finds tokens by id.
std::shared_ptr<IToken> TokenById(const std::string& tokenId)
{
    const auto context = CurrentContext();
    const auto tokens = context ? context->Tokens() : nullptr;
    if (!tokens) {
        return nullptr;
    }
    const int position = SearchById(*tokens, tokenId);
    return position == 0 ? nullptr : tokens->Item(position);
}

} // namespace

std::shared_ptr<UPallet> UPallet::Create()
{
    return std::shared_ptr<UPallet>(new UPallet());
}

UPallet::UPallet()
    : tabCategory_(surface_), fraTokens_(&surface_), tbrToken_(fraTokens_),
      cmdUp_(fraTokens_, ArrowButton::Direction::Up), cmdDown_(fraTokens_, ArrowButton::Direction::Down)
{
    tabCategory_.SetFont("Arial Narrow", 9, true);
    for (ArrowButton* button : {&cmdUp_, &cmdDown_}) {
        button->Move({0, 0, kScrollButtonWidth, kScrollButtonHeight});
        button->SetVisible(false);
    }

    surface_.SetResizeHandler([this] { SurfaceResized(); });
    tabCategory_.SetPressHandler([this](int x, int y) { TabPressed(x, y); });
    tabCategory_.SetBeforeSelectHandler([this] { return tabClickPermission_; });
    tabCategory_.SetSelectHandler([this] { TabSelected(); });
    tbrToken_.SetMouseDownHandler([this](int, int, int x, int y) { ToolbarMouseDown(x, y); });
    tbrToken_.SetMouseUpHandler([this](int, int, int, int) { mouseDown_ = false; });
    tbrToken_.SetButtonClickHandler([this](int index) { ToolbarButtonClick(index); });
    cmdUp_.SetClickHandler([this] { ScrollTokens(-1); });
    cmdDown_.SetClickHandler([this] { ScrollTokens(1); });
    fraTokens_.SetWheelHandler([this](int rows) { WheelTokens(rows); });
}

void UPallet::SetBeginDragHandler(std::function<void(bool& cancel)> handler)
{
    beginDrag_ = std::move(handler);
}

void UPallet::NotifyContextChanged()
{
    const auto context = CurrentContext();
    if (!context) {
        tbrToken_.Clear();
        fraTokens_.SetVisible(false);
        tabCategory_.Clear();
        tbrToken_.SetImageList(nullptr);
        tokenTabs_.clear();
        largestCategory_ = 0;
        widestCaption_ = 0;
        return;
    }
    tbrToken_.SetImageList(context->PalletImgLst());
    RebuildCategories(*context);
    fraTokens_.SetVisible(true);
    HighlightCurrentTab();
}

void UPallet::RebuildCategories(const IGameContext& context)
{
    tabCategory_.Clear();
    tokenTabs_.clear();
    // One tab per category, in the order of first appearance: a module may come back to a
    // category after another, and tokens without a category are never offered. A name may
    // run to megabytes and is shared by its tokens: each token's tab is found by the name's
    // shared object, held while the walk lasts, and only a name object not seen before is
    // compared by its text. One walk
    // counts every category's tokens and measures its caption once, so that a module of many
    // categories costs no more than its tokens. A caption widens the palette to a third of
    // the screen at most, borders included, and shows cut beyond that.
    const int captionRoom =
        std::max(Twips::ToPixels(Screen::Primary().width) / kCaptionShareOfScreen - 2 * StripBorders(), 0);
    widestCaption_ = 0;
    static const std::string kNoCategory;
    std::unordered_map<std::shared_ptr<const std::string>, int> tabOfName;
    std::unordered_map<std::string_view, int> tabOfText;
    std::vector<int> tokensOfTab{0};
    if (const auto tokens = context.Tokens()) {
        for (int position = 1; position <= tokens->Count(); ++position) {
            const auto name = tokens->Item(position)->SharedCategory();
            const std::string& category = name ? *name : kNoCategory;
            int tab = 0;
            if (const auto known = tabOfName.find(name); known != tabOfName.end()) {
                tab = known->second;
            } else if (!category.empty()) {
                const auto [place, added] = tabOfText.try_emplace(category, tabCategory_.Count() + 1);
                if (added) {
                    tabCategory_.Add(category, category);
                    widestCaption_ = std::max(widestCaption_, tabCategory_.CaptionWidth(category, captionRoom));
                    tokensOfTab.push_back(0);
                }
                tab = place->second;
                tabOfName.emplace(name, tab);
            }
            tokenTabs_.push_back(tab);
            tokensOfTab[static_cast<std::size_t>(tab)] += tab == 0 ? 0 : 1;
        }
    }
    largestCategory_ = *std::max_element(tokensOfTab.begin(), tokensOfTab.end());
    currentTab_ = 0;
    tabClickPermission_ = true;
    if (tabCategory_.Count() == 0) {
        // A module without tokens: an empty palette.
        tbrToken_.Clear();
        LayoutPalette();
        return;
    }
    tabCategory_.Select(1);
}

void UPallet::TabPressed(int x, int y)
{
    for (int index = 1; index <= tabCategory_.Count(); ++index) {
        if (tabCategory_.TabRect(index).StrictlyContains(x, y)) {
            tabClickPermission_ = true;
        }
    }
}

void UPallet::TabSelected()
{
    // Tabs have keys of their own, so the tab tells the category.
    const int selected = tabCategory_.SelectedIndex();
    if (selected == currentTab_ || !tabClickPermission_) {
        return;
    }
    currentTab_ = selected;
    FillTokenButtons(selected);
    LayoutPalette();
    HighlightCurrentTab();
    tabClickPermission_ = false;
}

void UPallet::FillTokenButtons(int tab)
{
    tbrToken_.Clear();
    const auto context = CurrentContext();
    const auto tokens = context ? context->Tokens() : nullptr;
    if (!tokens) {
        return;
    }
    for (int position = 1; position <= tokens->Count() && position <= static_cast<int>(tokenTabs_.size()); ++position) {
        if (tokenTabs_[static_cast<std::size_t>(position - 1)] == tab) {
            const auto token = tokens->Item(position);
            tbrToken_.AddButton(token->Id(), token->PalletImage(), token->Caption());
        }
    }
}

void UPallet::HighlightCurrentTab()
{
    for (int index = 1; index <= tabCategory_.Count(); ++index) {
        tabCategory_.SetHighlighted(index, index == tabCategory_.SelectedIndex());
    }
}

void UPallet::SurfaceResized()
{
    if (resizing_) {
        return;
    }
    const CFlagGuard guard(resizing_);
    LayoutPalette();
}

void UPallet::LayoutPalette()
{
    if (layingOut_) {
        return;
    }
    const CFlagGuard guard(layingOut_);
    fraTokens_.SetVisible(false);
    tabCategory_.Move({0, 0, surface_.Width(), surface_.Height()});
    LayoutTabStrip();
    fraTokens_.Move(tabCategory_.ClientRect());

    const int buttonWidth = tbrToken_.ButtonWidth();
    tbrToken_.Move({0, 0, buttonWidth, tbrToken_.ButtonHeight() * tbrToken_.ButtonCount()});
    scrollRow_ = 0;
    if (tbrToken_.Height() <= fraTokens_.Height()) {
        cmdUp_.SetVisible(false);
        cmdDown_.SetVisible(false);
    } else {
        // Centred in the room right of the column, one at the top and one at the bottom.
        const auto beside = [&](const ArrowButton& button) {
            return buttonWidth + (fraTokens_.Width() - buttonWidth - button.Width()) / 2;
        };
        cmdUp_.Move({beside(cmdUp_), 0, cmdUp_.Width(), cmdUp_.Height()});
        cmdDown_.Move({beside(cmdDown_), fraTokens_.Height() - cmdDown_.Height(), cmdDown_.Width(), cmdDown_.Height()});
        cmdUp_.SetVisible(true);
        cmdDown_.SetVisible(true);
        ScrollTokens(0);
    }
    fraTokens_.SetVisible(true);
}

int UPallet::StripBorders() const
{
    return tabCategory_.Width() - tabCategory_.ClientRect().width;
}

void UPallet::LayoutTabStrip()
{
    // The palette is as wide as the widest caption, the button column, and, when the column
    // of the module's largest category needs scrolling, the column with a scroll button
    // beside it: switching categories leaves the width, and so the map beside it, in place.
    const int borders = StripBorders();
    const int buttonWidth = tbrToken_.ButtonWidth();
    int widest = std::max(widestCaption_, buttonWidth);
    if (largestCategory_ >= 1 && tabCategory_.ClientRect().height < tbrToken_.ButtonHeight() * largestCategory_) {
        widest = std::max(widest, buttonWidth + cmdUp_.Width() - borders);
    }

    // Tabs as wide as the strip's inside take a row each.
    if (tabCategory_.TabFixedWidth() != borders + widest) {
        tabCategory_.SetTabFixedWidth(borders + widest);
    }
    const int width = 2 * borders + widest;
    if (surface_.Width() != width) {
        surface_.SetFixedWidth(width);
        tabCategory_.Move({0, 0, surface_.Width(), surface_.Height()});
    }
}

void UPallet::ScrollTokens(int delta)
{
    scrollRow_ += delta;
    const int buttonHeight = tbrToken_.ButtonHeight();
    tbrToken_.Move({0, -buttonHeight * scrollRow_, tbrToken_.Width(), tbrToken_.Height()});
    cmdDown_.SetEnabled(tbrToken_.Height() > buttonHeight * scrollRow_ + fraTokens_.Height());
    cmdUp_.SetEnabled(scrollRow_ >= 1);
}

void UPallet::WheelTokens(int rows)
{
    // Row by row, as far as the scroll buttons would go.
    const int step = rows > 0 ? 1 : -1;
    const ArrowButton& button = rows > 0 ? cmdDown_ : cmdUp_;
    for (int row = 0; row != rows && button.Visible() && button.Enabled(); row += step) {
        ScrollTokens(step);
    }
}

void UPallet::ToolbarMouseDown(int x, int y)
{
    mouseDown_ = true;
    int pressed = 0;
    for (int index = 1; index <= tbrToken_.ButtonCount() && pressed == 0; ++index) {
        if (tbrToken_.ButtonRect(index).StrictlyContains(x, y)) {
            pressed = index;
        }
    }
    if (pressed == 0) {
        return;
    }
    bool cancel = false;
    if (beginDrag_) {
        beginDrag_(cancel);
    }
    if (cancel) {
        return;
    }
    // The drag begins at the clock's next tick, never inside the press: a release that comes
    // first cancels it.
    RootPart(&CZentavo::Clock)->InvokeAfter(1, shared_from_this(), kBeginDragEvent, tbrToken_.Key(pressed));
}

void UPallet::ToolbarButtonClick(int index)
{
    if (tbrToken_.Pressed(index)) {
        tbrToken_.SetPressed(index, false);
        mouseDown_ = false;
    }
}

void UPallet::Invoke(std::int32_t eventId, const std::string& data)
{
    if (eventId != kBeginDragEvent) {
        return;
    }
    // The deferred call is a user's gesture: a failure of the drag or of the drop inside it
    // is reported like that of any other.
    EventEntry::Run([&] {
        if (mouseDown_) {
            BeginTokenDrag(data);
        } else if (const int index = tbrToken_.IndexOf(data); index != 0 && tbrToken_.Pressed(index)) {
            tbrToken_.SetPressed(index, false);
        }
    });
}

void UPallet::BeginTokenDrag(const std::string& tokenId)
{
    const auto manager = RootPart(&CZentavo::DragDropMgr);
    if (manager->DragInProgress()) {
        // A second drag is refused before it changes anything of the first.
        return;
    }
    const auto token = TokenById(tokenId);
    if (!token) {
        return;
    }
    dragTokenId_ = tokenId;
    if (const int index = tbrToken_.IndexOf(token->Id()); index != 0) {
        tbrToken_.SetPressed(index, true);
    }
    try {
        manager->StartDrag(this, nullptr);
    } catch (...) {
        EndTokenDrag(*token);
        throw;
    }
    EndTokenDrag(*token);
}

void UPallet::EndTokenDrag(const IToken& token)
{
    mouseDown_ = false;
    const int index = tbrToken_.IndexOf(token.Id());
    if (index == 0) {
        return;
    }
    // A new button in the old one's place: the press that the drag took over is forgotten.
    tbrToken_.SetVisible(false);
    tbrToken_.RemoveButton(index);
    tbrToken_.InsertButton(index, token.Id(), token.PalletImage(), token.Caption());
    tbrToken_.SetVisible(true);
}
