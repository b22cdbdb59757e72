#pragma once
// The items of a map view by key, in the order they were added, with a grid over the map so
// that painting and hit testing look only at the items near a place, however many there
// are elsewhere.
#include "platform/mapview/LabelTexts.h"

#include <QRect>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct MapItem {
    std::string key;
    // The label's text as given, and as shown (LabelTexts): cut to the screen's width and
    // laid out once for every item of that text, and then only drawn.
    std::string caption;
    LabelTexts::Laid laid;
    std::string iconKey;
    // The icon slot (the image list's size at the item's position) and the label beside
    // it, empty when there is no text. Both belong to the item.
    QRect slot;
    QRect label;
    // Red in the low byte.
    std::int32_t color = 0;
    // Later items are drawn over earlier ones.
    std::uint64_t order = 0;

    QRect Bounds() const { return slot.united(label); }
};

class MapItems {
public:
    // The item under the key, or nothing.
    MapItem* Find(const std::string& key) const;
    // Appends the item after all others; an item under the same key goes first.
    MapItem& Add(MapItem item);
    void Remove(const std::string& key);
    void Clear();
    int Count() const { return static_cast<int>(byKey_.size()); }

    // Gives the item a new slot and label and files it where they lie now.
    void Place(MapItem& item, const QRect& slot, const QRect& label);

    // The items whose slot or label meets the area, in drawing order.
    std::vector<MapItem*> Meeting(const QRect& area) const;
    // Every item, in drawing order.
    std::vector<MapItem*> All() const;

private:
    static constexpr int kCellSize = 256;

    template <class Visit>
    static void ForEachCell(const QRect& area, const Visit& visit);
    void File(MapItem& item);
    void Unfile(const MapItem& item);

    std::unordered_map<std::string, std::unique_ptr<MapItem>> byKey_;
    std::unordered_map<std::int64_t, std::vector<MapItem*>> cells_;
    std::uint64_t nextOrder_ = 0;
};
