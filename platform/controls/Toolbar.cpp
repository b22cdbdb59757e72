/*
 * Runs a toolbar whose buttons live in a vector held by a private QWidget, Bar, which lays them
 * out row by row, paints them, shows their tooltips and turns mouse presses into calls to the
 * handlers. Toolbar's methods turn 1-based indexes into positions in that vector, check them and
 * ask Bar to repaint, and each change to the list also ends the press in progress. A click is
 * reported only when the mouse goes up on the button it went down on, and only after the mouse-up
 * handler. The Bar belongs to the frame's widget, and Toolbar reaches it through a QPointer, which
 * becomes null once Qt deletes the Bar.
 */
#include "platform/controls/Toolbar.h"

#include "platform/containers/OneBasedIndex.h"
#include "platform/controls/Frame.h"
#include "platform/input/InputNumbers.h"
#include "platform/pictures/ImageList.h"
#include "platform/runtime/EventEntry.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/text/ElidedText.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// Room around a button's picture, and the picture size without an image list.
constexpr int kButtonPadding = 4;
constexpr int kDefaultImageSize = 16;

// One button's state; pressed is the state the program sets, separate from Bar::held, which only
// shows the mouse holding the button.
struct Button {
    std::string key;
    std::string imageKey;
    std::string toolTip;
    bool pressed = false;
};

} // namespace

class Toolbar::Bar final : public QWidget {
public:
    explicit Bar(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

    // Without an image list every button is 16 + 2 * 4 = 24 pixels square.
    int ImageWidth() const { return images ? images->ImageWidth() : kDefaultImageSize; }
    int ImageHeight() const { return images ? images->ImageHeight() : kDefaultImageSize; }
    int ButtonWidth() const { return ImageWidth() + 2 * kButtonPadding; }
    int ButtonHeight() const { return ImageHeight() + 2 * kButtonPadding; }

    QRect ButtonAt(int position) const
    {
        // There is at least one button per row, so a bar narrower than a button still lays them
        // out as a column. For example, a width of 100 with 24-pixel buttons gives 4 per row, and
        // position 5 (0-based) lands in column 1, row 1, at (24, 24).
        const int perRow = std::max(width() / ButtonWidth(), 1);
        return {(position % perRow) * ButtonWidth(), (position / perRow) * ButtonHeight(), ButtonWidth(),
                ButtonHeight()};
    }

    // The 1-based index of the button under the point, 0 when none.
    int IndexAt(QPoint point) const
    {
        // A linear scan over every button; since the rectangles do not overlap, the first hit is
        // the only hit.
        for (int position = 0; position < static_cast<int>(buttons.size()); ++position) {
            if (ButtonAt(position).contains(point)) {
                return position + 1;
            }
        }
        return 0;
    }

    // A change of the buttons ends the press that the mouse is holding.
    void Changed()
    {
        // Without this, after an insert or a removal, a release would compare held with whatever
        // button had moved into that index and report a click on it.
        held = 0;
        update();
    }

    std::shared_ptr<const ImageList> images;
    std::vector<Button> buttons;
    // The button under the mouse press that has not been released yet.
    int held = 0;
    std::function<void(int, int, int, int)> onMouseDown;
    std::function<void(int, int, int, int)> onMouseUp;
    std::function<void(int)> onClick;

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        const QPoint point = event->position().toPoint();
        // A press of any mouse button holds the button under it; held is 0 when the press lands
        // outside every button.
        held = IndexAt(point);
        update();
        EventEntry::Run([&] {
            if (onMouseDown) {
                onMouseDown(MouseButtonNumbers(event->button()), ModifierNumbers(event->modifiers()), point.x(),
                            point.y());
            }
        });
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const QPoint point = event->position().toPoint();
        // The click is decided and held cleared before any handler runs, so a handler that changes
        // the buttons cannot turn this release into a different click.
        const int clicked = held != 0 && IndexAt(point) == held ? held : 0;
        held = 0;
        update();
        EventEntry::Run([&] {
            if (onMouseUp) {
                onMouseUp(MouseButtonNumbers(event->button()), ModifierNumbers(event->modifiers()), point.x(),
                          point.y());
            }
            // The click comes after the mouse-up handler and carries the 1-based index found
            // above.
            if (clicked != 0 && onClick) {
                onClick(clicked);
            }
        });
    }

    bool event(QEvent* event) override
    {
        // Tooltips are answered here because each button has its own text; the rectangle passed to
        // showText makes Qt hide the tip once the mouse leaves that button.
        if (event->type() == QEvent::ToolTip) {
            const auto& help = static_cast<const QHelpEvent&>(*event);
            const int index = IndexAt(help.pos());
            if (index != 0 && !buttons[static_cast<std::size_t>(index - 1)].toolTip.empty()) {
                QToolTip::showText(
                    help.globalPos(),
                    ElidedText::OnScreen(buttons[static_cast<std::size_t>(index - 1)].toolTip, QToolTip::font()), this,
                    ButtonAt(index - 1));
            } else {
                QToolTip::hideText();
            }
            // Returning true marks the event as handled, including when the tip is hidden over
            // empty space.
            return true;
        }
        return QWidget::event(event);
    }

    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(this);
        const QPalette& colours = palette();
        // Only the rows that the area meets: a picture is decoded when it is first drawn, and
        // a column of thousands of buttons shows a few of them.
        const int perRow = std::max(width() / ButtonWidth(), 1);
        const QRect area = event->rect();
        // The rows that the dirty area meets, turned into positions. For example, with 24-pixel
        // rows, 4 buttons per row and an area from y 50 to 70, first is 2 * 4 = 8 and last is (70
        // / 24 + 1) * 4 = 12, clipped to the button count.
        const int first = std::max(area.top() / ButtonHeight(), 0) * perRow;
        const int last = std::min(static_cast<int>(buttons.size()), (area.bottom() / ButtonHeight() + 1) * perRow);
        // One Painting serves the whole pass, and it exists only when there is an image list.
        const std::optional<ImageList::Painting> painting =
            images ? std::optional<ImageList::Painting>(std::in_place, *images) : std::nullopt;
        for (int position = first; position < last; ++position) {
            const Button& button = buttons[static_cast<std::size_t>(position)];
            const QRect place = ButtonAt(position);
            // A button looks sunken when the program pressed it or the mouse is holding it; the
            // frame is drawn one pixel short on the right and bottom so that it stays inside the
            // button's rectangle.
            const bool sunken = button.pressed || held == position + 1;
            if (sunken) {
                painter.fillRect(place, colours.color(QPalette::Midlight));
                painter.setPen(colours.color(QPalette::Dark));
                painter.drawRect(place.adjusted(0, 0, -1, -1));
            }
            if (images && images->IndexOfKey(button.imageKey) != 0) {
                // On a sunken button the picture moves one pixel right and one pixel down.
                const int shift = sunken ? 1 : 0;
                const QPoint corner(place.left() + kButtonPadding + shift, place.top() + kButtonPadding + shift);
                if (const QImage image = images->Image(button.imageKey); !image.isNull()) {
                    painter.drawImage(corner, image);
                } else {
                    // A picture that could not be decoded: its frame keeps the button in sight.
                    painter.setPen(colours.color(QPalette::Dark));
                    painter.drawRect(QRect(corner, QSize(ImageWidth(), ImageHeight())).adjusted(0, 0, -1, -1));
                }
            }
        }
    }
};

// Delegates to the private constructor so that the control and bar_ share the same new Bar,
// parented to the frame's widget.
Toolbar::Toolbar(Frame& parent) : Toolbar(new Bar(parent.Widget()))
{
}

Toolbar::Toolbar(Bar* bar) : PlacedControl(bar), bar_(bar)
{
}

Toolbar::~Toolbar()
{
    // The Bar lives on under the frame, so its handlers are dropped and it calls nothing here any
    // more; if Qt has already deleted it, the QPointer is null and nothing is touched.
    if (!bar_.isNull()) {
        bar_->onMouseDown = nullptr;
        bar_->onMouseUp = nullptr;
        bar_->onClick = nullptr;
    }
}

void Toolbar::SetImageList(std::shared_ptr<const ImageList> images)
{
    bar_->images = std::move(images);
    // Only repaints, because the button size follows the new list at once; held is kept.
    bar_->update();
}

int Toolbar::ButtonWidth() const
{
    return bar_->ButtonWidth();
}

int Toolbar::ButtonHeight() const
{
    return bar_->ButtonHeight();
}

int Toolbar::ButtonCount() const
{
    return static_cast<int>(bar_->buttons.size());
}

void Toolbar::AddButton(const std::string& key, const std::string& imageKey, const std::string& toolTip)
{
    InsertButton(ButtonCount() + 1, key, imageKey, toolTip);
}

void Toolbar::InsertButton(int index, const std::string& key, const std::string& imageKey, const std::string& toolTip)
{
    // Accepts 1 to ButtonCount + 1. With 3 buttons, index 4 appends, and 0 or 5 throws.
    if (index < 1 || index > ButtonCount() + 1) {
        throw RuntimeError(Errors::InvalidPropertyValue, "Toolbar.InsertButton", std::to_string(index));
    }
    bar_->buttons.insert(bar_->buttons.begin() + (index - 1), Button{key, imageKey, toolTip});
    bar_->Changed();
}

void Toolbar::RemoveButton(int index)
{
    // The element is not used; the call is there for its check of the index before erase.
    ElementAt(bar_->buttons, index, "Toolbar.RemoveButton");
    bar_->buttons.erase(bar_->buttons.begin() + (index - 1));
    bar_->Changed();
}

void Toolbar::Clear()
{
    bar_->buttons.clear();
    bar_->Changed();
}

std::string Toolbar::Key(int index) const
{
    return ElementAt(bar_->buttons, index, "Toolbar.Key").key;
}

std::string Toolbar::ImageKey(int index) const
{
    return ElementAt(bar_->buttons, index, "Toolbar.ImageKey").imageKey;
}

std::string Toolbar::ToolTip(int index) const
{
    return ElementAt(bar_->buttons, index, "Toolbar.ToolTip").toolTip;
}

int Toolbar::IndexOf(const std::string& key) const
{
    const auto found = std::find_if(bar_->buttons.begin(), bar_->buttons.end(),
                                    [&key](const Button& button) { return button.key == key; });
    // The first match wins and becomes a 1-based index; keys may repeat, so later buttons with the
    // same key are never found here.
    return found == bar_->buttons.end() ? 0 : static_cast<int>(found - bar_->buttons.begin()) + 1;
}

PixelRect Toolbar::ButtonRect(int index) const
{
    ElementAt(bar_->buttons, index, "Toolbar.ButtonRect");
    // ButtonAt counts from 0, and the rectangle follows the bar's current width, so it moves when
    // the toolbar is resized.
    const QRect place = bar_->ButtonAt(index - 1);
    return {place.left(), place.top(), place.width(), place.height()};
}

bool Toolbar::Pressed(int index) const
{
    return ElementAt(bar_->buttons, index, "Toolbar.Pressed").pressed;
}

void Toolbar::SetPressed(int index, bool pressed)
{
    Button& button = ElementAt(bar_->buttons, index, "Toolbar.Pressed");
    // Pressing one button releases every other, so at most one is pressed; releasing a button
    // touches only that button.
    if (pressed) {
        for (Button& other : bar_->buttons) {
            other.pressed = false;
        }
    }
    button.pressed = pressed;
    bar_->update();
}

// The handlers are stored on the Bar, which calls each one only when it is set.
void Toolbar::SetMouseDownHandler(std::function<void(int button, int shift, int x, int y)> handler)
{
    bar_->onMouseDown = std::move(handler);
}

void Toolbar::SetMouseUpHandler(std::function<void(int button, int shift, int x, int y)> handler)
{
    bar_->onMouseUp = std::move(handler);
}

void Toolbar::SetButtonClickHandler(std::function<void(int index)> handler)
{
    bar_->onClick = std::move(handler);
}
