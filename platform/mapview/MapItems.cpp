/*
 * Owns the items by key and files a pointer to each in every 256-pixel grid cell that its bounds
 * meet. Items live on the heap, so the cells' pointers stay valid as the key map grows. Any change
 * of slot or label goes through Place, which unfiles the item under its old bounds before filing
 * it under the new ones; otherwise stale pointers would stay in cells. Add gives each item the
 * next order, and Meeting and All sort by it for drawing.
 */
#include "platform/mapview/MapItems.h"

#include <algorithm>

namespace {

// Rounds down, also below 0, so that cells tile the plane without a double row at 0.
int CellOf(int coordinate, int cellSize)
{
    // -1 gives -((1 + 255) / 256) = -1, and -257 gives -2; truncation would put -1 in cell 0.
    return coordinate >= 0 ? coordinate / cellSize : -((-coordinate + cellSize - 1) / cellSize);
}

std::int64_t CellKey(int column, int row)
{
    // The row, taken as unsigned, stays in the low 32 bits, so a negative row does not reach the
    // column's bits.
    return (static_cast<std::int64_t>(column) << 32) ^ static_cast<std::uint32_t>(row);
}

void SortByOrder(std::vector<MapItem*>& items)
{
    // Orders are unique, so the sort is strict and an item found several times lies in one run.
    std::sort(items.begin(), items.end(), [](const MapItem* a, const MapItem* b) { return a->order < b->order; });
}

} // namespace

template <class Visit>
void MapItems::ForEachCell(const QRect& area, const Visit& visit)
{
    // An item whose bounds are empty is filed in no cell, and Meeting never finds it.
    if (area.isEmpty()) {
        return;
    }
    for (int row = CellOf(area.top(), kCellSize); row <= CellOf(area.bottom(), kCellSize); ++row) {
        for (int column = CellOf(area.left(), kCellSize); column <= CellOf(area.right(), kCellSize); ++column) {
            visit(CellKey(column, row));
        }
    }
}

MapItem* MapItems::Find(const std::string& key) const
{
    const auto found = byKey_.find(key);
    return found == byKey_.end() ? nullptr : found->second.get();
}

MapItem& MapItems::Add(MapItem item)
{
    // The replaced item leaves both maps first; the new one takes a fresh order and draws above
    // all others.
    Remove(item.key);
    item.order = nextOrder_++;
    auto stored = std::make_unique<MapItem>(std::move(item));
    MapItem& added = *stored;
    byKey_.emplace(added.key, std::move(stored));
    File(added);
    return added;
}

void MapItems::Remove(const std::string& key)
{
    const auto found = byKey_.find(key);
    if (found != byKey_.end()) {
        Unfile(*found->second);
        byKey_.erase(found);
    }
}

void MapItems::Clear()
{
    // Both go together, since the cells only point at items that the key map owns.
    byKey_.clear();
    cells_.clear();
}

void MapItems::Place(MapItem& item, const QRect& slot, const QRect& label)
{
    // Unfiled under the bounds it was filed with, before they change.
    Unfile(item);
    item.slot = slot;
    item.label = label;
    File(item);
}

std::vector<MapItem*> MapItems::Meeting(const QRect& area) const
{
    std::vector<MapItem*> items;
    ForEachCell(area, [&](std::int64_t key) {
        const auto cell = cells_.find(key);
        if (cell == cells_.end()) {
            return;
        }
        for (MapItem* item : cell->second) {
            // A shared cell only means the bounds are near; the slot and label are tested apart,
            // so the gap between them in the bounds does not count.
            if (item->slot.intersects(area) || item->label.intersects(area)) {
                items.push_back(item);
            }
        }
    });
    SortByOrder(items);
    // An item that spans cells was found once in each.
    items.erase(std::unique(items.begin(), items.end()), items.end());
    return items;
}

std::vector<MapItem*> MapItems::All() const
{
    std::vector<MapItem*> items;
    items.reserve(byKey_.size());
    for (const auto& [key, item] : byKey_) {
        items.push_back(item.get());
    }
    SortByOrder(items);
    return items;
}

void MapItems::File(MapItem& item)
{
    ForEachCell(item.Bounds(), [&](std::int64_t key) { cells_[key].push_back(&item); });
}

void MapItems::Unfile(const MapItem& item)
{
    ForEachCell(item.Bounds(), [&](std::int64_t key) {
        const auto cell = cells_.find(key);
        if (cell == cells_.end()) {
            return;
        }
        auto& items = cell->second;
        // An emptied cell is dropped, so the grid holds only occupied cells.
        items.erase(std::remove(items.begin(), items.end(), &item), items.end());
        if (items.empty()) {
            cells_.erase(cell);
        }
    });
}
