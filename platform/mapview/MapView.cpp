#include "platform/mapview/MapView.h"

#include "platform/drag/DragSourceEvents.h"
#include "platform/drag/DropTarget.h"
#include "platform/input/InputNumbers.h"
#include "platform/input/PointerPicture.h"
#include "platform/mapview/HiddenArea.h"
#include "platform/mapview/LabelTexts.h"
#include "platform/mapview/MapItems.h"
#include "platform/mapview/MapViewInput.h"
#include "platform/pictures/ImageList.h"
#include "platform/pictures/OpaqueArea.h"
#include "platform/pictures/Picture.h"
#include "platform/pictures/PictureBox.h"
#include "platform/pictures/WindowsColor.h"
#include "platform/runtime/EventEntry.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/text/ElidedText.h"
#include "platform/text/WindowsFont.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QToolTip>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Item positions come from game files: anything beyond the widget's reach is drawn at its
// edge, so that no sum of a position and a size overflows.
constexpr int kReach = 16'000'000;
// Room between a label's text and the edges of its background.
constexpr int kLabelPadding = 2;
// Beyond this many item areas waiting for a paint the view is repainted whole: the window
// system joins the areas into one region, and each one more costs in proportion to those
// before it. A paint covers their bounding rectangle all the same.
constexpr int kMostPendingAreas = 64;

int Clamp(int coordinate)
{
    return std::clamp(coordinate, -kReach, kReach);
}

// The Windows virtual-key code of a key: the navigation keys by table, letters and digits
// by their character, anything else 0.
int VirtualKey(int key)
{
    static constexpr std::array<std::pair<int, int>, 12> kKeys = {{
        {Qt::Key_PageUp, 33},
        {Qt::Key_PageDown, 34},
        {Qt::Key_End, 35},
        {Qt::Key_Home, 36},
        {Qt::Key_Left, 37},
        {Qt::Key_Up, 38},
        {Qt::Key_Right, 39},
        {Qt::Key_Down, 40},
        {Qt::Key_Insert, 45},
        {Qt::Key_Delete, 46},
        {Qt::Key_Escape, 27},
        {Qt::Key_Return, 13},
    }};
    for (const auto& [qtKey, code] : kKeys) {
        if (key == qtKey) {
            return code;
        }
    }
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return key;
    }
    return 0;
}

// Cuts the line down to the part inside the area (Liang-Barsky). The painter strokes a
// wide line along its whole length however little of it is visible, so a long arrow over a
// big map would cost as much as a paint of the whole map. False when nothing is left.
bool ClipLine(QLineF& line, const QRectF& area)
{
    const double dx = line.dx();
    const double dy = line.dy();
    double enter = 0.0;
    double leave = 1.0;
    const std::array<std::pair<double, double>, 4> edges = {{
        {-dx, line.x1() - area.left()},
        {dx, area.right() - line.x1()},
        {-dy, line.y1() - area.top()},
        {dy, area.bottom() - line.y1()},
    }};
    for (const auto& [towards, room] : edges) {
        if (towards == 0) {
            if (room < 0) {
                return false;
            }
            continue;
        }
        const double at = room / towards;
        if (towards < 0) {
            enter = std::max(enter, at);
        } else {
            leave = std::min(leave, at);
        }
    }
    if (enter > leave) {
        return false;
    }
    line = QLineF(line.pointAt(enter), line.pointAt(leave));
    return true;
}

} // namespace

// What the view draws with, derived from its settings.
struct MapView::Look {
    LabelTexts labels;
    QImage picture;
    QSize slot;
    std::shared_ptr<const ImageList> images;

    // An item's icon as a paint draws it: only where no later opaque icon hides it.
    struct DrawnIcon {
        // The icon's index in the image list; 0 for an item hidden whole, whose picture is
        // then not even decoded, or one without an icon.
        int index = 0;
        QRegion shown;
        // The icon when finding where it hides what lies beneath it took fitting it.
        ImageList::Fitted fitted;
    };

    // The icons of the items, in drawing order, for the running paint of the area. Stacked
    // units hide most of one another: going down from the top, an item's picture is
    // decoded only when some of its slot shows, and drawn only where it shows and draws
    // anything, so a stack costs about what one picture does. What an icon covers is known
    // once it has been fitted; one that could be fitted here only to be given up again (the
    // kept pictures being full) hides nothing in this paint, and is decoded once, as it is
    // drawn.
    std::vector<DrawnIcon> Drawn(const std::vector<MapItem*>& items, const QRect& area) const
    {
        std::vector<DrawnIcon> drawn(items.size());
        if (!images) {
            return drawn;
        }
        const QSize iconSize(images->ImageWidth(), images->ImageHeight());
        HiddenArea hidden(area);
        for (std::size_t i = items.size(); i-- > 0;) {
            const int index = items[i]->iconKey.empty() ? 0 : images->IndexOfKey(items[i]->iconKey);
            if (index == 0) {
                continue;
            }
            const QPoint corner = items[i]->slot.topLeft();
            QRegion shown = hidden.Shown(QRect(corner, iconSize));
            std::optional<OpaqueArea::Cover> cover;
            ImageList::Fitted fitted;
            if (!shown.isEmpty()) {
                cover = images->KnownCover(index);
                if (!cover && images->WouldKeep(index)) {
                    fitted = images->FittedImage(index);
                    // A picture that could not be fitted shows the frame of its slot.
                    if (!fitted.image.isNull()) {
                        cover = fitted.cover;
                    }
                }
            }
            if (cover) {
                shown &= cover->drawnOnlyOpaque
                             ? QRegion(cover->largest.translated(corner)) + cover->next.translated(corner)
                             : QRegion(cover->drawn.translated(corner));
            }
            if (shown.isEmpty()) {
                // A picture kept already stays kept: the unit above may move off it at the next step.
                images->MarkAskedFor(index);
                continue;
            }
            DrawnIcon& icon = drawn[i];
            icon.index = index;
            icon.shown = std::move(shown);
            icon.fitted = std::move(fitted);
            if (cover) {
                hidden.Hide(cover->largest.translated(corner));
                hidden.Hide(cover->next.translated(corner));
            }
        }
        return drawn;
    }
};

// The widget: it paints through the view and hands its input and the drags over it to the
// view's handlers.
class MapView::Surface final : public QWidget, public DropTarget {
public:
    explicit Surface(MapView& view) : view_(view)
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setMouseTracking(true);
        setFocusPolicy(Qt::StrongFocus);
        hide();
    }

    MapViewInput* input = nullptr;
    DropTarget* dropTarget = nullptr;

    // The drag loop catches what these raise and ends the drag with it.
    void DragOver(const std::string& dragData, int& effect, int button, int shift, float x, float y, int state) override
    {
        if (dropTarget == nullptr) {
            effect = DropEffect::None;
            return;
        }
        dropTarget->DragOver(dragData, effect, button, shift, x, y, state);
    }

    void Drop(const std::string& dragData, int& effect, int button, int shift, float x, float y) override
    {
        if (dropTarget != nullptr) {
            dropTarget->Drop(dragData, effect, button, shift, x, y);
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        view_.pendingAreas_ = 0;
        QPainter painter(this);
        view_.Paint(painter, event->rect());
    }

    void keyPressEvent(QKeyEvent* event) override
    {
        int code = VirtualKey(event->key());
        Deliver([&](MapViewInput& handler) { handler.KeyDown(code, ModifierNumbers(event->modifiers())); });
        event->setAccepted(code == 0);
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        setFocus(Qt::MouseFocusReason);
        Deliver([&](MapViewInput& handler) {
            handler.MouseDown(MouseButtonNumbers(event->button()), ModifierNumbers(event->modifiers()),
                              event->position().x(), event->position().y());
        });
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        Deliver([&](MapViewInput& handler) {
            handler.MouseMove(MouseButtonNumbers(event->buttons()), ModifierNumbers(event->modifiers()),
                              event->position().x(), event->position().y());
        });
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // A capture ends with the button that it began with.
        if (QWidget::mouseGrabber() == this && event->buttons() == Qt::NoButton) {
            releaseMouse();
        }
        Deliver([&](MapViewInput& handler) {
            handler.MouseUp(MouseButtonNumbers(event->button()), ModifierNumbers(event->modifiers()),
                            event->position().x(), event->position().y());
        });
    }

private:
    // Each input is an entry into the program (EventEntry), which no exception leaves.
    template <class Call>
    void Deliver(const Call& call)
    {
        if (input != nullptr) {
            EventEntry::Run([&] { call(*input); });
        }
    }

    MapView& view_;
};

MapView::MapView()
    : look_(std::make_unique<Look>()), items_(std::make_unique<MapItems>()), surface_(std::make_unique<Surface>(*this)),
      lines_([this](int left, int top, int right, int bottom) {
          surface_->update(QRect(QPoint(left, top), QPoint(right, bottom)));
      })
{
}

MapView::~MapView() = default;

QWidget* MapView::Widget() const
{
    return surface_.get();
}

void MapView::SetInput(MapViewInput* input)
{
    surface_->input = input;
}

void MapView::SetDropTarget(DropTarget* target)
{
    surface_->dropTarget = target;
}

void MapView::SetBackColor(std::int32_t color)
{
    backColor_ = color;
    surface_->update();
}

void MapView::SetPicture(const std::shared_ptr<const Picture>& picture)
{
    look_->picture = QImage();
    if (picture) {
        const QImage& image = picture->Image();
        if (image.depth() < 32) {
            // A paletted or grey map is shared with the module as it is: a copy in the
            // screen's format would take four times its memory or more, and a paint
            // converts only the part that it shows.
            look_->picture = image;
        } else {
            // Drawing onto the screen's format is a plain copy of rows; an image already in
            // that format is shared, not copied.
            look_->picture = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                                           : QImage::Format_RGB32);
        }
    }
    surface_->update();
}

bool MapView::HasPicture() const
{
    return !look_->picture.isNull();
}

void MapView::SetImageList(const std::shared_ptr<const ImageList>& images)
{
    look_->images = images;
    look_->slot = images ? QSize(images->ImageWidth(), images->ImageHeight()) : QSize();
    Relayout();
}

void MapView::SetLabelFont(const std::string& name, double pointSize, bool bold)
{
    // The size comes from a module file: one that is no size keeps the size before, and
    // none grows beyond what a label can sensibly show.
    constexpr double kLargestSize = 500;
    const double size = pointSize > 0 ? std::min(pointSize, kLargestSize) : look_->labels.Font().pointSizeF();
    look_->labels.SetFont(WindowsFont(name, size, bold));
    // What the screen holds of a label depends on the font.
    for (MapItem* item : items_->All()) {
        SetText(*item);
    }
    Relayout();
}

void MapView::SetTransparentLabels(bool transparent)
{
    transparentLabels_ = transparent;
    surface_->update();
}

void MapView::Layout(MapItem& item, int left, int top)
{
    left = Clamp(left);
    top = Clamp(top);
    const QRect slot(QPoint(left, top), look_->slot);
    QRect label;
    if (!item.laid.text.text().isEmpty()) {
        const int height = look_->labels.LineHeight();
        label = QRect(slot.left() + look_->slot.width(), top + (look_->slot.height() - height) / 2,
                      item.laid.width + 2 * kLabelPadding, height);
    }
    RepaintItem(item);
    items_->Place(item, slot, label);
    RepaintItem(item);
}

void MapView::Relayout()
{
    for (MapItem* item : items_->All()) {
        Layout(*item, item->slot.left(), item->slot.top());
    }
    surface_->update();
}

void MapView::RepaintItem(const MapItem& item)
{
    if (pendingAreas_ < kMostPendingAreas) {
        surface_->update(item.Bounds());
    } else if (pendingAreas_ == kMostPendingAreas) {
        surface_->update();
    }
    pendingAreas_ = std::min(pendingAreas_ + 1, kMostPendingAreas + 1);
}

void MapView::AddItem(const MapViewItem& item)
{
    if (const MapItem* replaced = items_->Find(item.key)) {
        RepaintItem(*replaced);
    }
    MapItem& added = items_->Add(MapItem{item.key, item.text, {}, item.iconKey, {}, {}, item.color, 0});
    SetText(added);
    Layout(added, item.left, item.top);
}

void MapView::SetText(MapItem& item)
{
    item.laid = look_->labels.Of(item.caption);
}

void MapView::SetItem(const MapViewItem& item)
{
    MapItem* stored = items_->Find(item.key);
    if (stored == nullptr) {
        return;
    }
    stored->iconKey = item.iconKey;
    stored->color = item.color;
    // Laying a label out shapes its text: a label that keeps its text only goes along with
    // its slot (a new mark or colour on many units at once would cost a shaping each).
    if (item.text != stored->caption) {
        stored->caption = item.text;
        SetText(*stored);
        Layout(*stored, item.left, item.top);
    } else {
        Move(*stored, item.left, item.top);
    }
}

bool MapView::HasItem(const std::string& key) const
{
    return items_->Find(key) != nullptr;
}

MapViewItem MapView::Item(const std::string& key) const
{
    const MapItem* item = items_->Find(key);
    if (item == nullptr) {
        throw RuntimeError(Errors::ImageKeyNotFound, "MapView.Item", key);
    }
    return MapViewItem{item->key, item->caption, item->iconKey, item->slot.left(), item->slot.top(), item->color};
}

std::optional<ItemPlace> MapView::PlaceOf(const std::string& key) const
{
    const MapItem* item = items_->Find(key);
    if (item == nullptr) {
        return std::nullopt;
    }
    return ItemPlace{item->slot.left(), item->slot.top()};
}

void MapView::MoveItem(const std::string& key, int left, int top)
{
    // A move at every step of a drag.
    if (MapItem* item = items_->Find(key)) {
        Move(*item, left, top);
    }
}

void MapView::Move(MapItem& item, int left, int top)
{
    const QPoint by = QPoint(Clamp(left), Clamp(top)) - item.slot.topLeft();
    RepaintItem(item);
    if (!by.isNull()) {
        items_->Place(item, item.slot.translated(by), item.label.translated(by));
        RepaintItem(item);
    }
}

void MapView::RemoveItem(const std::string& key)
{
    if (const MapItem* item = items_->Find(key)) {
        RepaintItem(*item);
        items_->Remove(key);
    }
    if (selected_ == key) {
        selected_.clear();
    }
}

void MapView::ClearItems()
{
    items_->Clear();
    selected_.clear();
    surface_->update();
}

int MapView::ItemCount() const
{
    return items_->Count();
}

bool MapView::ItemAt(int x, int y) const
{
    return !items_->Meeting(QRect(x, y, 1, 1)).empty();
}

void MapView::SelectItem(const std::string& key)
{
    ClearSelection();
    if (const MapItem* item = items_->Find(key)) {
        selected_ = key;
        RepaintItem(*item);
    }
}

void MapView::ClearSelection()
{
    if (const MapItem* item = items_->Find(selected_)) {
        RepaintItem(*item);
    }
    selected_.clear();
}

int MapView::Width() const
{
    return surface_->width();
}

int MapView::Height() const
{
    return surface_->height();
}

void MapView::SetSize(int width, int height)
{
    surface_->resize(std::clamp(width, 0, QWIDGETSIZE_MAX), std::clamp(height, 0, QWIDGETSIZE_MAX));
}

bool MapView::Visible() const
{
    return !surface_->isHidden();
}

void MapView::SetVisible(bool visible)
{
    surface_->setVisible(visible);
}

void MapView::Repaint()
{
    surface_->repaint();
}

std::string MapView::ToolTip() const
{
    return surface_->toolTip().toStdString();
}

void MapView::SetToolTip(const std::string& text)
{
    surface_->setToolTip(ElidedText::OnScreen(text, QToolTip::font()));
}

void MapView::SetPointerPicture(int number)
{
    surface_->setCursor(PointerPicture::Cursor(number));
}

void MapView::CaptureMouse()
{
    if (QGuiApplication::mouseButtons() != Qt::NoButton) {
        surface_->grabMouse();
    }
}

void MapView::PaintTo(PictureBox& box) const
{
    QImage image(surface_->size(), QImage::Format_RGB32);
    {
        QPainter painter(&image);
        Paint(painter, image.rect());
    }
    box.SetPicture(std::move(image));
}

void MapView::Paint(QPainter& painter, const QRect& area) const
{
    // The back colour only where the picture does not cover the area.
    const QRect part = area.intersected(look_->picture.rect());
    for (const QRect& uncovered : QRegion(area).subtracted(QRegion(part))) {
        painter.fillRect(uncovered, FromWindowsColor(backColor_));
    }
    if (!part.isEmpty()) {
        painter.drawImage(part.topLeft(), look_->picture, part);
    }

    painter.setFont(look_->labels.Font());
    const QPalette& palette = surface_->palette();
    const std::optional<ImageList::Painting> painting =
        look_->images ? std::optional<ImageList::Painting>(std::in_place, *look_->images) : std::nullopt;
    const std::vector<MapItem*> items = items_->Meeting(area);
    std::vector<Look::DrawnIcon> drawn = look_->Drawn(items, area);
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MapItem* item = items[i];
        if (const int index = drawn[i].index; index != 0) {
            // Held no longer than it is drawn: a picture the kept pictures had no room for
            // goes as soon as it is on the screen.
            const ImageList::Fitted icon = drawn[i].fitted.image.isNull()
                                               ? look_->images->FittedImage(index)
                                               : std::exchange(drawn[i].fitted, ImageList::Fitted{});
            if (!icon.image.isNull()) {
                for (const QRect& shown : drawn[i].shown) {
                    painter.drawImage(shown.topLeft(), icon.image, shown.translated(-item->slot.topLeft()));
                }
            } else {
                // A picture that could not be decoded: its frame keeps the unit in sight.
                painter.setPen(FromWindowsColor(item->color));
                painter.drawRect(item->slot.adjusted(0, 0, -1, -1));
            }
        }
        if (item->label.isEmpty()) {
            continue;
        }
        const bool selected = item->key == selected_;
        if (selected) {
            painter.fillRect(item->label, palette.color(QPalette::Highlight));
        } else if (!transparentLabels_) {
            painter.fillRect(item->label, FromWindowsColor(backColor_));
        }
        painter.setPen(selected ? palette.color(QPalette::HighlightedText) : FromWindowsColor(item->color));
        painter.drawStaticText(item->label.left() + kLabelPadding, item->label.top(), item->laid.text);
    }

    if (lines_.Count() == 0) {
        return;
    }
    // Without anti-aliasing, as line controls drew: a wide anti-aliased stroke costs Qt's
    // rasterizer many times more, and arrows are drawn again at every step of a handle drag.
    // Cut ends lie a pen's width outside the area, so that no cap shows at the cut.
    const int margin = lines_.Width() + 1;
    const QRectF reach = QRectF(area).adjusted(-margin, -margin, margin, margin);
    lines_.ForEachVisible(area.left(), area.top(), area.right(), area.bottom(), [&](const LineSpec& spec) {
        QLineF line(spec.x1, spec.y1, spec.x2, spec.y2);
        if (ClipLine(line, reach)) {
            painter.setPen(QPen(FromWindowsColor(spec.color), lines_.Width(), Qt::SolidLine, Qt::RoundCap));
            painter.drawLine(line);
        }
    });
}
