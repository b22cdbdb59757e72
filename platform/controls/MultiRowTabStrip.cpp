/*
 * Draws its tabs itself as a grid of equal cells at the top of Bar, each TabWidth wide and
 * TabHeight high, with the client area below the last row. Positions inside Bar count from 0,
 * while the public indexes and Bar::selected count from 1, with 0 for no selection; public members
 * pass an index through ElementAt first. A press runs the press handler, then selects the tab
 * under the point through SelectAt, which asks the before-select handler and tells the select
 * handler. The frame owns Bar, so the strip reaches it through a QPointer.
 */
#include "platform/controls/MultiRowTabStrip.h"

#include "platform/containers/OneBasedIndex.h"
#include "platform/controls/Frame.h"
#include "platform/runtime/EventEntry.h"
#include "platform/text/ElidedText.h"
#include "platform/text/WindowsFont.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// The strip's border around the tabs and the client area.
constexpr int kBorder = 2;
// Room between a caption and its tab's edges.
constexpr int kCaptionPadding = 3;

} // namespace

class MultiRowTabStrip::Bar final : public QWidget {
public:
    // A caption that is the key's text shares it: a long one is held once.
    struct Tab {
        // Shared so that a caption equal to its key points at the same string, as Add arranges.
        std::shared_ptr<const std::string> key;
        std::shared_ptr<const std::string> caption;
        bool highlighted = false;
    };

    explicit Bar(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

    // A fixed width of 0 means the whole inside width, and the result is at least 1 so PerRow
    // never divides by zero.
    int TabWidth() const { return fixedWidth > 0 ? fixedWidth : std::max(InnerWidth(), 1); }
    int TabHeight() const { return QFontMetrics(font()).height() + 2 * kCaptionPadding; }
    int InnerWidth() const { return std::max(width() - 2 * kBorder, 0); }
    // Example: 300 pixels inside and 100-pixel tabs give 3 per row; a tab wider than the inside
    // still gets a row of its own.
    int PerRow() const { return std::max(InnerWidth() / TabWidth(), 1); }
    // Rounds up: 7 tabs at 3 per row take (7 + 2) / 3 = 3 rows, and no tabs take no rows.
    int Rows() const { return (static_cast<int>(tabs.size()) + PerRow() - 1) / PerRow(); }

    QRect TabAt(int position) const
    {
        const int perRow = PerRow();
        // Example: at 3 per row, position 4 lies in column 1 of row 1, at left 2 + TabWidth and
        // top 2 + TabHeight.
        return {kBorder + (position % perRow) * TabWidth(), kBorder + (position / perRow) * TabHeight(), TabWidth(),
                TabHeight()};
    }

    QRect Client() const
    {
        // Example: 3 rows of 20-pixel tabs put the client top at 2 + 60 + 2 = 64.
        const int top = kBorder + Rows() * TabHeight() + kBorder;
        return {kBorder, top, InnerWidth(), std::max(height() - top - kBorder, 0)};
    }

    // The index counts from 1 and is not checked here. A refusal changes nothing, and the select
    // handler runs even when the tab was already selected.
    void SelectAt(int index)
    {
        if (beforeSelect && !beforeSelect()) {
            return;
        }
        selected = index;
        update();
        if (onSelect) {
            onSelect();
        }
    }

    std::vector<Tab> tabs;
    int selected = 0;
    int fixedWidth = 0;
    std::function<void(int, int)> onPress;
    std::function<bool()> beforeSelect;
    std::function<void()> onSelect;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint point = event->position().toPoint();
        // Any mouse button selects, and the press handler hears of the press before the hit test.
        EventEntry::Run([&] {
            if (onPress) {
                onPress(point.x(), point.y());
            }
            for (int position = 0; position < static_cast<int>(tabs.size()); ++position) {
                if (TabAt(position).contains(point)) {
                    SelectAt(position + 1);
                    break;
                }
            }
        });
    }

    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        const QPalette& colours = palette();
        painter.setPen(colours.color(QPalette::Mid));
        // The client frame is drawn one pixel outside the client area on its left and top.
        painter.drawRect(Client().adjusted(-1, -1, 0, 0));
        for (int position = 0; position < static_cast<int>(tabs.size()); ++position) {
            const Tab& tab = tabs[static_cast<std::size_t>(position)];
            // Shrunk by one pixel so that drawRect's outline stays inside the tab's cell.
            const QRect place = TabAt(position).adjusted(0, 0, -1, -1);
            const bool marked = tab.highlighted;
            painter.fillRect(place, colours.color(marked ? QPalette::Highlight : QPalette::Button));
            painter.setPen(colours.color(QPalette::Mid));
            painter.drawRect(place);
            painter.setPen(colours.color(marked ? QPalette::HighlightedText : QPalette::ButtonText));
            const QRect text = place.adjusted(kCaptionPadding, 0, -kCaptionPadding, 0);
            painter.drawText(text, Qt::AlignCenter | Qt::TextSingleLine,
                             ElidedText::Fit(*tab.caption, font(), text.width()));
        }
    }
};

MultiRowTabStrip::MultiRowTabStrip(Frame& parent) : MultiRowTabStrip(new Bar(parent.Widget()))
{
}

MultiRowTabStrip::MultiRowTabStrip(Bar* bar) : PlacedControl(bar), bar_(bar)
{
}

MultiRowTabStrip::~MultiRowTabStrip()
{
    // The frame may already have deleted the bar. Otherwise the bar lives on, so the handlers set
    // through this object are dropped and no longer run.
    if (!bar_.isNull()) {
        bar_->onPress = nullptr;
        bar_->beforeSelect = nullptr;
        bar_->onSelect = nullptr;
    }
}

void MultiRowTabStrip::SetFont(const std::string& name, double points, bool bold)
{
    bar_->setFont(WindowsFont(name, points, bold));
    bar_->update();
}

int MultiRowTabStrip::CaptionWidth(const std::string& caption, int most) const
{
    // The padding on both sides is taken off the limit before measuring and added back after: most
    // 100 with padding 3 measures against 94.
    return ElidedText::Width(caption, bar_->font(), std::max(most - 2 * kCaptionPadding, 0)) + 2 * kCaptionPadding;
}

int MultiRowTabStrip::Count() const
{
    return static_cast<int>(bar_->tabs.size());
}

void MultiRowTabStrip::Add(const std::string& key, const std::string& caption)
{
    auto keyText = std::make_shared<const std::string>(key);
    auto captionText = caption == key ? keyText : std::make_shared<const std::string>(caption);
    bar_->tabs.push_back({std::move(keyText), std::move(captionText)});
    bar_->update();
}

void MultiRowTabStrip::Clear()
{
    bar_->tabs.clear();
    // No tab is selected after a clear, and no handler hears of it.
    bar_->selected = 0;
    bar_->update();
}

const std::string& MultiRowTabStrip::Key(int index) const
{
    return *ElementAt(bar_->tabs, index, "MultiRowTabStrip.Key").key;
}

const std::string& MultiRowTabStrip::Caption(int index) const
{
    return *ElementAt(bar_->tabs, index, "MultiRowTabStrip.Caption").caption;
}

PixelRect MultiRowTabStrip::TabRect(int index) const
{
    // Called for its index check alone; the rectangle comes from the 0-based position.
    ElementAt(bar_->tabs, index, "MultiRowTabStrip.TabRect");
    const QRect place = bar_->TabAt(index - 1);
    return {place.left(), place.top(), place.width(), place.height()};
}

int MultiRowTabStrip::TabFixedWidth() const
{
    return bar_->fixedWidth;
}

void MultiRowTabStrip::SetTabFixedWidth(int width)
{
    // A negative width counts as 0, which makes the tabs as wide as the inside.
    bar_->fixedWidth = std::max(width, 0);
    bar_->update();
}

PixelRect MultiRowTabStrip::ClientRect() const
{
    const QRect client = bar_->Client();
    return {client.left(), client.top(), client.width(), client.height()};
}

int MultiRowTabStrip::SelectedIndex() const
{
    return bar_->selected;
}

void MultiRowTabStrip::Select(int index)
{
    // Checked here because SelectAt takes the index as given.
    ElementAt(bar_->tabs, index, "MultiRowTabStrip.Select");
    bar_->SelectAt(index);
}

bool MultiRowTabStrip::Highlighted(int index) const
{
    return ElementAt(bar_->tabs, index, "MultiRowTabStrip.Highlighted").highlighted;
}

void MultiRowTabStrip::SetHighlighted(int index, bool highlighted)
{
    ElementAt(bar_->tabs, index, "MultiRowTabStrip.Highlighted").highlighted = highlighted;
    bar_->update();
}

void MultiRowTabStrip::SetPressHandler(std::function<void(int x, int y)> handler)
{
    bar_->onPress = std::move(handler);
}

void MultiRowTabStrip::SetBeforeSelectHandler(std::function<bool()> handler)
{
    bar_->beforeSelect = std::move(handler);
}

void MultiRowTabStrip::SetSelectHandler(std::function<void()> handler)
{
    bar_->onSelect = std::move(handler);
}
