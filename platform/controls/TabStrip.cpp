/*
 * Keeps a Box container with a Bar inside it; the Box reports its resizes to a handler, and the
 * caller places the strip inside it. Bar keeps the tabs, lefts_ as the left edges of a leading run
 * of them, first_ as the first tab shown and current_ as the selected tab, counted from 0 with -1
 * for none, while TabStrip's positions count from 1. Each change calls Changed, which cuts lefts_
 * back to the changed tab; LayOut, run by whatever asks for a position or size, measures only
 * unmeasured widths and extends lefts_. Clicks and Select go through MaySelect, SetCurrent and
 * Selected in that order.
 */
#include "platform/controls/TabStrip.h"

#include "platform/runtime/EventEntry.h"
#include "platform/text/ElidedText.h"
#include "platform/text/WindowsFont.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPointer>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <set>
#include <vector>

// The tabs in one row, drawn as the style draws a tab bar's, with scroll buttons at the right
// end when they do not fit. A game may hold tens of thousands of maps: each tab's width is
// measured once, and the tabs are laid out again only from the first that changed, when a
// position is next asked for, so that filling the strip costs what its tabs do.
class TabStrip::Bar final : public QWidget {
public:
    explicit Bar(QWidget* parent)
        : QWidget(parent), back_(ScrollButton(Qt::LeftArrow)), on_(ScrollButton(Qt::RightArrow))
    {
        setFocusPolicy(Qt::NoFocus);
        setFont(WindowsFont("Arial Narrow", 9, true));
        // Each button scrolls by one tab, and ScrollTo ignores a step past either end.
        QObject::connect(back_, &QToolButton::clicked, this, [this] { ScrollTo(first_ - 1); });
        QObject::connect(on_, &QToolButton::clicked, this, [this] { ScrollTo(first_ + 1); });
    }

    struct Tab {
        std::string key;
        QString caption;
        int width = 0; // 0 until measured
    };

    int Count() const { return static_cast<int>(tabs_.size()); }
    const Tab& At(int index) const { return tabs_[static_cast<std::size_t>(index)]; }
    bool Valid(int index) const { return index >= 0 && index < Count(); }

    // A linear search; when keys repeat, the first tab with the key is found.
    int IndexOf(const std::string& key) const
    {
        const auto found = std::find_if(tabs_.begin(), tabs_.end(), [&key](const Tab& tab) { return tab.key == key; });
        return found == tabs_.end() ? -1 : static_cast<int>(found - tabs_.begin());
    }

    void Insert(int index, std::string key, QString caption)
    {
        // An out-of-range index inserts at the nearer end: index 10 among 3 tabs appends.
        index = std::clamp(index, 0, Count());
        tabs_.insert(tabs_.begin() + index, Tab{std::move(key), std::move(caption)});
        // The selected tab keeps its selection as tabs go in before it: with tab 2 selected, an
        // insert at 1 makes the selection 3.
        if (current_ >= index) {
            ++current_;
        } else if (current_ < 0) {
            current_ = index; // the first tab is selected as it comes, without a report
        }
        Changed(index);
    }

    void Remove(int index)
    {
        // Highlights are held by key, so the removed tab's key loses its highlight before the tab
        // goes.
        highlighted_.erase(At(index).key);
        tabs_.erase(tabs_.begin() + index);
        // Example: with three tabs and the last one (2) selected, removing it leaves Count 2 and
        // selects 1; removing the only tab leaves -1. No handler hears of either.
        if (current_ > index || current_ == Count()) {
            --current_; // the tab to the right of a removed selected one takes its place
        }
        Changed(index);
    }

    void Clear()
    {
        tabs_.clear();
        lefts_.clear();
        highlighted_.clear();
        // Everything goes, the scroll included, and no handler hears of it.
        current_ = -1;
        first_ = 0;
        Changed(0);
    }

    void SetCaption(int index, QString caption)
    {
        Tab& tab = tabs_[static_cast<std::size_t>(index)];
        tab.caption = std::move(caption);
        // A width of 0 makes LayOut measure the new caption, and Changed moves the tabs after it.
        tab.width = 0;
        Changed(index);
    }

    // The tab's rectangle, the strip scrolled to its first shown tab.
    QRect TabRect(int index) const
    {
        if (!Valid(index)) {
            return {};
        }
        LayOut();
        // Example: lefts 0, 60 and 130 with first_ at 1 put tab 2 at x = 130 - 60 = 70.
        return {Left(index) - Left(first_), 0, At(index).width, TabHeight()};
    }

    // The tab under the point, -1 when none.
    int TabAt(QPoint point) const
    {
        // Points over the scroll buttons or outside the tabs' height hit no tab.
        if (tabs_.empty() || point.y() < 0 || point.y() >= TabHeight() || point.x() >= ShownWidth()) {
            return -1;
        }
        LayOut();
        // Converted to the strip's unscrolled coordinates. Example: with lefts 0, 60 and 130, x 75
        // finds 130, so the candidate is tab 1, which is hit while 75 lies below 60 plus its
        // width.
        const int x = point.x() + Left(first_);
        const auto after = std::upper_bound(lefts_.begin(), lefts_.end(), x);
        const int index = static_cast<int>(after - lefts_.begin()) - 1;
        // A point left of the first tab leaves no candidate, and one right of the last fails the
        // right-edge test.
        return Valid(index) && x < Left(index) + At(index).width ? index : -1;
    }

    int Current() const { return current_; }

    void SetCurrent(int index)
    {
        // Asks no handler and reports nothing; the callers do that around it.
        current_ = index;
        ShowTab(index);
        update();
    }

    bool MaySelect()
    {
        bool allowed = false;
        // With no handler, every selection is allowed.
        EventEntry::Run([&] { allowed = !beforeSelect_ || beforeSelect_(); });
        return allowed;
    }

    void Selected()
    {
        if (select_) {
            EventEntry::Run(select_);
        }
    }

    int TabHeight() const
    {
        // Measured on first use and again after a font or style change.
        Measure();
        return tabHeight_;
    }

    QSize sizeHint() const override
    {
        LayOut();
        // The right edge of the last tab is the width that all the tabs take in full.
        return {tabs_.empty() ? 0 : Left(Count() - 1) + At(Count() - 1).width, TabHeight()};
    }

    // A width of 0 lets the strip grow narrower than its tabs, and the scroll buttons then take
    // over.
    QSize minimumSizeHint() const override { return {0, TabHeight()}; }

    bool Highlighted(const std::string& key) const { return highlighted_.count(key) != 0; }
    void SetHighlighted(const std::string& key, bool highlighted)
    {
        // Only the key of a present tab is added; false or an unknown key removes it.
        if (highlighted && IndexOf(key) >= 0) {
            highlighted_.insert(key);
        } else {
            highlighted_.erase(key);
        }
        update();
    }
    void ClearHighlights()
    {
        highlighted_.clear();
        update();
    }

    void SetPressHandler(std::function<void(const Press&)> handler) { press_ = std::move(handler); }
    void SetBeforeSelectHandler(std::function<bool()> handler) { beforeSelect_ = std::move(handler); }
    void SetSelectHandler(std::function<void()> handler) { select_ = std::move(handler); }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint at = event->position().toPoint();
        // The one hit test of the press: the handler is told the tab that is then selected.
        const int target = TabAt(at);
        if (press_) {
            // Every button reports, with the 1-based tab or 0 off the tabs, before any selection.
            EventEntry::Run([&] { press_({.x = at.x(), .y = at.y(), .tab = target + 1}); });
        }
        // Only a left press on a tab selects.
        if (!Valid(target) || event->button() != Qt::LeftButton) {
            return;
        }
        if (!MaySelect()) {
            // A refused press is marked as handled and changes nothing.
            event->accept();
            return;
        }
        if (target != current_) {
            SetCurrent(target);
        }
        Selected(); // also on the selected tab: the caller decides whether this is a change
    }

    // Both are ignored so they pass to the parent: the strip neither scrolls nor selects by them.
    void wheelEvent(QWheelEvent* event) override { event->ignore(); }
    void keyPressEvent(QKeyEvent* event) override { event->ignore(); }

    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        PlaceButtons();
        // Keeps the selected tab in view after the room has changed.
        ShowTab(current_);
    }

    void changeEvent(QEvent* event) override
    {
        QWidget::changeEvent(event);
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            // The cached height and every width depend on the font and style, so all are dropped
            // and LayOut measures again from the first tab.
            tabHeight_ = 0;
            for (Tab& tab : tabs_) {
                tab.width = 0;
            }
            Changed(0);
        }
    }

    void paintEvent(QPaintEvent*) override
    {
        LayOut();
        QStylePainter painter(this);
        // Clipped so that no tab draws under the scroll buttons.
        painter.setClipRect(0, 0, ShownWidth(), height());
        // Runs from the first shown tab until one starts past the room; the selected tab is
        // skipped here.
        for (int index = first_; index < Count() && TabRect(index).left() < ShownWidth(); ++index) {
            if (index != current_) {
                DrawTab(painter, index);
            }
        }
        // A selected tab scrolled off the left is not drawn.
        if (Valid(current_) && current_ >= first_) {
            DrawTab(painter, current_); // over its neighbours, as a tab bar draws it
        }
    }

private:
    QToolButton* ScrollButton(Qt::ArrowType arrow)
    {
        auto* button = new QToolButton(this);
        button->setArrowType(arrow);
        // The button repeats its click while it is held down.
        button->setAutoRepeat(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
        return button;
    }

    int Left(int index) const { return lefts_[static_cast<std::size_t>(index)]; }

    // The tabs from the index on need laying out again.
    void Changed(int index)
    {
        // Keeps only the left edges before index. Example: with five laid out, Changed(2) keeps
        // two, and a shorter list stays as it is.
        lefts_.resize(std::min(lefts_.size(), static_cast<std::size_t>(std::max(index, 0))));
        // Keeps the first shown tab in range after removals, and 0 when there are no tabs.
        first_ = std::clamp(first_, 0, std::max(Count() - 1, 0));
        PlaceButtons();
        // updateGeometry is needed because the size hint follows the tabs.
        updateGeometry();
        update();
    }

    void Measure() const
    {
        // 0 means unmeasured, so the cache lasts until changeEvent clears it.
        if (tabHeight_ > 0) {
            return;
        }
        QStyleOptionTab option;
        option.initFrom(this);
        option.shape = QTabBar::RoundedNorth;
        // hSpace_ first holds the style's spacing, passed as the width of the contents; the width
        // of the tab frame around it then becomes what each tab adds to its caption.
        hSpace_ = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, this);
        const int vSpace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &option, this);
        const QSize frame = style()->sizeFromContents(QStyle::CT_TabBarTab, &option,
                                                      QSize(hSpace_, fontMetrics().height() + vSpace), this);
        // At least 1, since a tabHeight_ of 0 would read as unmeasured.
        tabHeight_ = std::max(frame.height(), 1);
        hSpace_ = std::max(frame.width(), 1);
    }

    // Measures what no tab has measured yet and places the tabs from the first that changed.
    void LayOut() const
    {
        // Every tab already has its left edge.
        if (lefts_.size() == tabs_.size()) {
            return;
        }
        Measure();
        const QFontMetrics metrics = fontMetrics();
        for (std::size_t index = lefts_.size(); index < tabs_.size(); ++index) {
            Tab& tab = tabs_[index];
            // Widths kept from earlier layouts are reused, so tabs added one by one measure each
            // caption only once.
            if (tab.width == 0) {
                tab.width = metrics.horizontalAdvance(tab.caption) + hSpace_;
            }
            // Example: widths 60 and 70 give lefts 0, 60 and 130.
            lefts_.push_back(index == 0 ? 0 : lefts_[index - 1] + tabs_[index - 1].width);
        }
    }

    int ButtonWidth() const
    {
        // At least 8 pixels, whatever the style says.
        return std::max(style()->pixelMetric(QStyle::PM_TabBarScrollButtonWidth, nullptr, this), 8);
    }

    bool Overflows() const { return sizeHint().width() > width(); }

    // The width the tabs have: all of it, or what the scroll buttons leave.
    int ShownWidth() const { return Overflows() ? std::max(width() - 2 * ButtonWidth(), 0) : width(); }

    void PlaceButtons()
    {
        const bool shown = Overflows();
        // Once everything fits, the scroll goes back to the first tab.
        if (!shown && first_ > 0) {
            first_ = 0;
            update();
        }
        const int button = ButtonWidth();
        // The back button sits left of the on button, both at the right end.
        back_->setGeometry(width() - 2 * button, 0, button, height());
        on_->setGeometry(width() - button, 0, button, height());
        back_->setVisible(shown);
        on_->setVisible(shown);
        back_->setEnabled(first_ > 0);
        // Enabled while tabs lie beyond the room: a total of 500, Left(first_) 100 and a room of
        // 268 give 400 > 268.
        on_->setEnabled(shown && sizeHint().width() - Left(first_) > ShownWidth());
    }

    void ScrollTo(int index)
    {
        if (Valid(index)) {
            // Laid out first because PlaceButtons reads the new first tab's left edge.
            LayOut();
            first_ = index;
            PlaceButtons();
            update();
        }
    }

    // Scrolls the least that shows the whole tab, or its start when it is wider than the room.
    void ShowTab(int index)
    {
        if (!Valid(index)) {
            return;
        }
        LayOut();
        // Starts no later than the tab, so a tab left of the view scrolls back into it.
        int first = std::min(first_, index);
        const int right = Left(index) + At(index).width;
        // Example: with lefts 0, 60, 130, widths 60, 70, 80, a room of 150 and tab 2 ending at
        // 210, first 0 gives 210 > 150 and first 1 gives 150, which fits.
        while (first < index && right - Left(first) > ShownWidth()) {
            ++first;
        }
        ScrollTo(first);
    }

    void DrawTab(QStylePainter& painter, int index) const
    {
        QStyleOptionTab option;
        option.initFrom(this);
        option.shape = QTabBar::RoundedNorth;
        option.rect = TabRect(index);
        option.text = At(index).caption;
        option.documentMode = false;
        // No focus frame is drawn, since the strip takes no focus.
        option.state &= ~QStyle::State_HasFocus;
        if (index == current_) {
            option.state |= QStyle::State_Selected;
        }
        const bool first = index == 0;
        const bool last = index == Count() - 1;
        // The tab's place in the row for the style; a lone tab is both first and last.
        option.position = first && last ? QStyleOptionTab::OnlyOneTab
                          : first       ? QStyleOptionTab::Beginning
                          : last        ? QStyleOptionTab::End
                                        : QStyleOptionTab::Middle;
        // Tells the style whether a neighbour is the selected tab.
        option.selectedPosition = current_ == index - 1   ? QStyleOptionTab::PreviousIsSelected
                                  : current_ == index + 1 ? QStyleOptionTab::NextIsSelected
                                                          : QStyleOptionTab::NotAdjacent;
        const bool on = Highlighted(At(index).key);
        // A highlighted tab draws its caption in the highlight colour.
        option.palette.setColor(foregroundRole(), palette().color(on ? QPalette::Highlight : QPalette::WindowText));
        painter.drawControl(QStyle::CE_TabBarTab, option);
    }

    // mutable because the const LayOut and Measure fill in widths and left edges.
    mutable std::vector<Tab> tabs_;
    // The left edge of each laid-out tab, from the strip's first tab: the tabs before the
    // first that changed.
    mutable std::vector<int> lefts_;
    mutable int tabHeight_ = 0; // 0 until measured in the font and style
    mutable int hSpace_ = 0;    // what a tab adds to its caption's width
    // Counted from 0; -1 when no tab is selected.
    int current_ = -1;
    int first_ = 0; // the first tab shown
    QToolButton* back_;
    QToolButton* on_;
    std::function<void(const Press&)> press_;
    std::function<bool()> beforeSelect_;
    std::function<void()> select_;
    std::set<std::string> highlighted_;
};

namespace {

// A plain container that tells a handler of each resize through EventEntry::Run.
class Box final : public QWidget {
public:
    void SetResizeHandler(std::function<void()> handler) { resized_ = std::move(handler); }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        if (resized_) {
            EventEntry::Run(resized_);
        }
    }

private:
    std::function<void()> resized_;
};

} // namespace

struct TabStrip::Parts {
    // Made without a parent; the QPointer turns null if the frame that takes the box over deletes
    // it. Bar is Box's child and goes with it.
    QPointer<Box> box = new Box;
    Bar* bar = new Bar(box);
};

TabStrip::TabStrip() : parts_(std::make_unique<Parts>())
{
}

TabStrip::~TabStrip()
{
    // Deleting the box also deletes Bar, its child.
    delete parts_->box.data(); // unless the frame that took it over has deleted it already
}

TabStrip::Bar& TabStrip::Strip() const
{
    return *parts_->bar;
}

int TabStrip::Count() const
{
    return Strip().Count();
}

void TabStrip::Insert(int position, const std::string& key, const std::string& caption)
{
    // The position counts from 1. The stored caption is what ElidedText::OnScreen gives for the
    // strip's font, and Caption later returns that rather than the argument.
    Strip().Insert(position - 1, key, ElidedText::OnScreen(caption, Strip().font()));
}

bool TabStrip::Remove(const std::string& key)
{
    // Removes the first tab with the key; returns false when no tab has it.
    const int index = Strip().IndexOf(key);
    if (index < 0) {
        return false;
    }
    Strip().Remove(index);
    return true;
}

void TabStrip::Clear()
{
    Strip().Clear();
}

int TabStrip::PositionOf(const std::string& key) const
{
    // 0 when no tab has the key.
    return Strip().IndexOf(key) + 1;
}

std::string TabStrip::KeyAt(int position) const
{
    // "" for a position past either end.
    return Strip().Valid(position - 1) ? Strip().At(position - 1).key : std::string();
}

std::string TabStrip::Caption(const std::string& key) const
{
    const int index = Strip().IndexOf(key);
    return index < 0 ? std::string() : Strip().At(index).caption.toStdString();
}

void TabStrip::SetCaption(const std::string& key, const std::string& caption)
{
    if (const int index = Strip().IndexOf(key); index >= 0) {
        Strip().SetCaption(index, ElidedText::OnScreen(caption, Strip().font()));
    }
}

TabStrip::Rect TabStrip::TabRect(int position) const
{
    // An invalid position yields an empty rectangle, so all four values are 0.
    const QRect area = Strip().TabRect(position - 1);
    return {area.left(), area.top(), area.width(), area.height()};
}

std::string TabStrip::SelectedKey() const
{
    const int index = Strip().Current();
    return Strip().Valid(index) ? Strip().At(index).key : std::string();
}

void TabStrip::Select(const std::string& key)
{
    const int index = Strip().IndexOf(key);
    // An unknown key asks no handler, and a refusal changes nothing.
    if (index < 0 || !Strip().MaySelect()) {
        return;
    }
    if (Strip().Current() != index) {
        Strip().SetCurrent(index);
    }
    // Reported even when the tab was already selected, as a click is.
    Strip().Selected();
}

bool TabStrip::Highlighted(const std::string& key) const
{
    return Strip().Highlighted(key);
}

void TabStrip::SetHighlighted(const std::string& key, bool highlighted)
{
    Strip().SetHighlighted(key, highlighted);
}

void TabStrip::ClearHighlights()
{
    Strip().ClearHighlights();
}

QWidget* TabStrip::Container() const
{
    return parts_->box.data();
}

QWidget* TabStrip::Widget() const
{
    return &Strip();
}

int TabStrip::ContainerHeight() const
{
    return parts_->box->height();
}

void TabStrip::SetContainerHeight(int height)
{
    // Fixed: the box keeps this height whatever its layout offers.
    parts_->box->setFixedHeight(height);
}

int TabStrip::ContainerWidth() const
{
    return parts_->box->width();
}

bool TabStrip::ContainerVisible() const
{
    // The box's own hidden flag, not whether its ancestors are shown.
    return !parts_->box->isHidden();
}

void TabStrip::SetContainerVisible(bool visible)
{
    parts_->box->setVisible(visible);
}

void TabStrip::PlaceStrip(const Rect& place)
{
    // In the box's pixels, since the strip is its child.
    Strip().setGeometry(place.left, place.top, place.width, place.height);
}

TabStrip::Rect TabStrip::StripPlace() const
{
    const QRect place = Strip().geometry();
    return {place.left(), place.top(), place.width(), place.height()};
}

void TabStrip::SetPressHandler(std::function<void(const Press& press)> handler)
{
    Strip().SetPressHandler(std::move(handler));
}

void TabStrip::SetBeforeSelectHandler(std::function<bool()> handler)
{
    Strip().SetBeforeSelectHandler(std::move(handler));
}

void TabStrip::SetSelectHandler(std::function<void()> handler)
{
    Strip().SetSelectHandler(std::move(handler));
}

void TabStrip::SetContainerResizeHandler(std::function<void()> handler)
{
    parts_->box->SetResizeHandler(std::move(handler));
}
