#pragma once
// The board's drawing surface: a borderless widget that paints, in one pass, its
// background colour, a picture at (0, 0), its items (an icon from an image list, then a
// label) in the order they were added, and the lines of its line layer on top. Its
// coordinates are pixels of the picture. Only what is exposed is painted, and the picture
// is kept once: a paletted or grey one shared as it is, any other in the form that draws
// fastest.
#include "platform/mapview/LineLayer.h"
#include "platform/runtime/Control.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class DropTarget;
class ImageList;
class MapItems;
class MapViewInput;
class Picture;
class PictureBox;
class QPainter;
class QRect;
class QWidget;
struct MapItem;

// An item as the view's owner sees it: where its icon slot starts and what it shows.
struct MapViewItem {
    std::string key;
    std::string text;
    // No icon when empty or not in the image list; the slot is there all the same.
    std::string iconKey;
    int left = 0;
    int top = 0;
    // Red in the low byte.
    std::int32_t color = 0;
};

// Where an item's icon slot starts.
struct ItemPlace {
    int left = 0;
    int top = 0;
};

class MapView final : public Control {
public:
    MapView();
    ~MapView() override;
    MapView(const MapView&) = delete;
    MapView& operator=(const MapView&) = delete;

    // The widget, for a container to hold; it stays the view's own.
    QWidget* Widget() const;
    void SetInput(MapViewInput* input);
    // Where the drags of the program's drag loop over the view go; none refuses them.
    void SetDropTarget(DropTarget* target);

    // Colours are red in the low byte. The back colour is also the labels' background.
    std::int32_t BackColor() const { return backColor_; }
    void SetBackColor(std::int32_t color);
    // The picture at (0, 0), or none.
    void SetPicture(const std::shared_ptr<const Picture>& picture);
    bool HasPicture() const;
    // The item icons under their keys, taken from the list as they are drawn; the list's
    // image size is the size of every icon slot.
    void SetImageList(const std::shared_ptr<const ImageList>& images);
    void SetLabelFont(const std::string& name, double pointSize, bool bold);
    void SetTransparentLabels(bool transparent);
    bool TransparentLabels() const { return transparentLabels_; }

    // Adds the item after all others (one under the same key is replaced).
    void AddItem(const MapViewItem& item);
    // Gives the item under the key new values but keeps its place in the drawing order;
    // an unknown key is ignored.
    void SetItem(const MapViewItem& item);
    bool HasItem(const std::string& key) const;
    // The item under the key; raises 35601 when there is none.
    MapViewItem Item(const std::string& key) const;
    // Where the item under the key is, without copying its texts; nothing when there is
    // no such item.
    std::optional<ItemPlace> PlaceOf(const std::string& key) const;
    // Moves the item's slot to (left, top); an unknown key is ignored.
    void MoveItem(const std::string& key, int left, int top);
    void RemoveItem(const std::string& key);
    void ClearItems();
    int ItemCount() const;
    // The view's own hit test: true when the point lies on any item's icon slot or label.
    bool ItemAt(int x, int y) const;

    // The one selected item, highlighted; "" when none.
    const std::string& SelectedItem() const { return selected_; }
    void SelectItem(const std::string& key);
    void ClearSelection();

    LineLayer& Lines() { return lines_; }
    const LineLayer& Lines() const { return lines_; }

    int Width() const;
    int Height() const;
    void SetSize(int width, int height);
    bool Visible() const;
    void SetVisible(bool visible);
    // Paints what needs painting now instead of at the next turn of the event loop.
    void Repaint();

    std::string ToolTip() const;
    void SetToolTip(const std::string& text);
    // The pointer over the view: the program's pointer picture of that number.
    void SetPointerPicture(int number);
    // Keeps the mouse for the view until its button is released; nothing when no button
    // is down any more, so that a capture asked for late never outlives the press.
    void CaptureMouse();

    // Paints the whole view into the box, which takes the view's size: the same painting
    // as on the screen, also while the view is hidden.
    void PaintTo(PictureBox& box) const;

private:
    class Surface;
    struct Look;

    // Gives the item its caption's label text as the view's font lays it out.
    void SetText(MapItem& item);
    void Layout(MapItem& item, int left, int top);
    // Puts the item's slot at (left, top); its label keeps its layout and goes along.
    void Move(MapItem& item, int left, int top);
    void Relayout();
    void RepaintItem(const MapItem& item);
    void Paint(QPainter& painter, const QRect& area) const;

    std::unique_ptr<Look> look_;
    std::unique_ptr<MapItems> items_;
    std::unique_ptr<Surface> surface_;
    LineLayer lines_;
    std::int32_t backColor_ = 0;
    bool transparentLabels_ = false;
    std::string selected_;
    // The item areas asked to be repainted since the last paint.
    int pendingAreas_ = 0;
};
