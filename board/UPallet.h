#pragma once
// The token palette: the pieces of the current game module, one tab per category, each
// category's tokens a column of picture buttons that scrolls by whole buttons when it does
// not fit. Pressing a token asks the container (BeginDrag) and, one clock tick later while
// the button is still down, drags the token through the drag-and-drop manager; the board
// learns which token it is from DragTokenId. The palette never changes the game itself.
#include "core/IAsyncEvent.h"
#include "platform/controls/ArrowButton.h"
#include "platform/controls/Frame.h"
#include "platform/controls/MultiRowTabStrip.h"
#include "platform/controls/Toolbar.h"
#include "platform/runtime/Control.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class IGameContext;
class IToken;
class QWidget;

class UPallet final : public Control, public IAsyncEvent, public std::enable_shared_from_this<UPallet> {
public:
    // The deferred call that starts a drag; its data is the token's id.
    static constexpr std::int32_t kBeginDragEvent = 1;

    // A palette is always held by a shared reference: the clock keeps it for its deferred call.
    static std::shared_ptr<UPallet> Create();
    UPallet(const UPallet&) = delete;
    UPallet& operator=(const UPallet&) = delete;

    // The palette's surface, for its container to hold (docked to the left edge, the height
    // the container's); its width is the palette's own.
    QWidget* Widget() const { return surface_.Widget(); }
    int Width() const { return surface_.Width(); }

    // Rebuilds the palette from the current module, or empties it when there is none.
    void NotifyContextChanged();
    // The token of the running drag, or of the last one.
    const std::string& DragTokenId() const { return dragTokenId_; }
    // The BeginDrag event: raised when the mouse goes down on a token, with cancel false;
    // the container sets it true to refuse the drag.
    void SetBeginDragHandler(std::function<void(bool& cancel)> handler);

    void Invoke(std::int32_t eventId, const std::string& data) override;

    // The palette's controls, as its layout leaves them.
    const MultiRowTabStrip& CategoryTabs() const { return tabCategory_; }
    const Frame& TokenFrame() const { return fraTokens_; }
    const Toolbar& TokenButtons() const { return tbrToken_; }
    const ArrowButton& ScrollUpButton() const { return cmdUp_; }
    const ArrowButton& ScrollDownButton() const { return cmdDown_; }

private:
    UPallet();

    void LayoutPalette();
    // The width that the tab strip's borders take.
    int StripBorders() const;
    void LayoutTabStrip();
    void RebuildCategories(const IGameContext& context);
    // The buttons of the tokens of the tab's category.
    void FillTokenButtons(int tab);
    void HighlightCurrentTab();
    void BeginTokenDrag(const std::string& tokenId);
    // After a drag: the token's button back in its place, unpressed.
    void EndTokenDrag(const IToken& token);
    void ScrollTokens(int delta);
    void WheelTokens(int rows);

    void SurfaceResized();
    void TabPressed(int x, int y);
    void TabSelected();
    void ToolbarMouseDown(int x, int y);
    void ToolbarButtonClick(int index);

    // Its widgets go with the surface, which is made first and so removed last.
    Frame surface_;
    MultiRowTabStrip tabCategory_;
    Frame fraTokens_;
    Toolbar tbrToken_;
    ArrowButton cmdUp_;
    ArrowButton cmdDown_;

    // The tab whose category the toolbar shows; 0 right after the tabs are rebuilt.
    int currentTab_ = 0;
    // Only a mouse press inside a tab, or a rebuild of the tabs, lets the category change.
    bool tabClickPermission_ = false;
    std::string dragTokenId_;
    // From a press on the toolbar until its release, a click or the end of a drag.
    bool mouseDown_ = false;
    // Buttons scrolled off the top of the frame.
    int scrollRow_ = 0;
    // The tab of each token of the module's list, in its order; 0 for a token on none.
    std::vector<int> tokenTabs_;
    // The number of tokens of the module's largest category.
    int largestCategory_ = 0;
    // The width of the widest category caption in the tab strip's font, as far as the
    // palette lets a caption widen it.
    int widestCaption_ = 0;
    bool resizing_ = false;
    bool layingOut_ = false;
    std::function<void(bool& cancel)> beginDrag_;
};
