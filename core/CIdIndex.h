#pragma once
// The index by id that a list of items with a fixed id keeps: it finds the item of an id in
// constant time. Items are filed under the hash of their id, so that the index holds no copy
// of an id and never one that could outlive its item; a lookup compares the ids themselves.
// Under each hash it counts the items (one listed twice counts twice) and knows one of them:
// while the count is one, that one answers; a hash of more items (an id listed twice, which
// only a damaged or foreign file brings, or two ids of one hash) is left to a search of the
// list, which gives the first in list order.
//
// The table is open, with linear probing, a power of two slots and at most half of them in
// use: a lookup reads one slot, where a map of nodes follows a chain of pointers.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

template <class T>
class CIdIndex {
public:
    using Ref = std::shared_ptr<T>;

    // The item with the id; searchList gives the first item of the list with the id, for a
    // hash that more items have.
    template <class Search>
    Ref Find(std::string_view id, const Search& searchList)
    {
        Filed* filed = FiledUnder(HashOf(id));
        if (filed == nullptr) {
            return nullptr;
        }
        if (filed->count == 1 && filed->item) {
            return filed->item->Id() == id ? filed->item : nullptr;
        }
        Ref found = searchList();
        // With one item left under the hash, the search has found it for the lookups to come.
        if (found && filed->count == 1) {
            filed->item = found;
        }
        return found;
    }

    void Add(const Ref& item) { AddHashed(item, HashOf(item->Id())); }

    // Files the items of a list (empty references left out) into an empty index made for
    // them. The hashes come first, then each item's slot is fetched a few items ahead: the
    // items and the slots lie anywhere in memory, and one fetch after another would wait for
    // each.
    void Build(const std::vector<Ref>& items)
    {
        Reset(items.size());
        std::vector<std::size_t> hashes(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i]) {
                hashes[i] = HashOf(items[i]->Id());
            }
        }
        constexpr std::size_t kAhead = 8;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i + kAhead < items.size()) {
                __builtin_prefetch(&slots_[hashes[i + kAhead] & Mask()]);
            }
            if (items[i]) {
                AddHashed(items[i], hashes[i]);
            }
        }
    }

    // Takes one count of the item's hash, and the item if it is the one known there.
    void Remove(const Ref& item)
    {
        Filed* filed = FiledUnder(HashOf(item->Id()));
        if (filed == nullptr) {
            return;
        }
        if (--filed->count > 0) {
            if (filed->item == item) {
                filed->item = nullptr;
            }
            return;
        }
        Erase(static_cast<std::size_t>(filed - slots_.data()));
        --used_;
    }

    // Empties the index and makes room for the given number of items. The table keeps its
    // memory: an index dropped during a bulk edit is usually built again at once for as many
    // items, and fresh pages of a large table would cost more than filling it.
    void Reset(std::size_t items)
    {
        slots_.clear();
        used_ = 0;
        if (items == 0) {
            return;
        }
        std::size_t size = 16;
        while (size < items * 2) {
            size *= 2;
        }
        slots_.resize(size);
    }

private:
    // A slot of the table; an empty one counts 0.
    struct Filed {
        std::size_t hash = 0;
        Ref item;
        int count = 0;
    };

    static std::size_t HashOf(std::string_view id) { return std::hash<std::string_view>{}(id); }

    void AddHashed(const Ref& item, std::size_t hash)
    {
        if (Filed* filed = FiledUnder(hash)) {
            ++filed->count;
            return;
        }
        if ((used_ + 1) * 2 > slots_.size()) {
            Resize(std::max<std::size_t>(16, slots_.size() * 2));
        }
        Place({hash, item, 1});
        ++used_;
    }

    std::size_t Mask() const { return slots_.size() - 1; }

    Filed* FiledUnder(std::size_t hash)
    {
        if (slots_.empty()) {
            return nullptr;
        }
        for (std::size_t slot = hash & Mask();; slot = (slot + 1) & Mask()) {
            Filed& filed = slots_[slot];
            if (filed.count == 0) {
                return nullptr;
            }
            if (filed.hash == hash) {
                return &filed;
            }
        }
    }

    // Into the first free slot from the hash's own on.
    void Place(Filed filed)
    {
        std::size_t slot = filed.hash & Mask();
        while (slots_[slot].count != 0) {
            slot = (slot + 1) & Mask();
        }
        slots_[slot] = std::move(filed);
    }

    void Resize(std::size_t size)
    {
        std::vector<Filed> old = std::exchange(slots_, std::vector<Filed>(size));
        for (Filed& filed : old) {
            if (filed.count != 0) {
                Place(std::move(filed));
            }
        }
    }

    // Empties the slot and moves back the slots after it that a probe would no longer reach,
    // so that the table needs no marks of removed slots.
    void Erase(std::size_t hole)
    {
        slots_[hole] = Filed{};
        for (std::size_t next = (hole + 1) & Mask(); slots_[next].count != 0; next = (next + 1) & Mask()) {
            const std::size_t home = slots_[next].hash & Mask();
            // The hole lies on the way from the slot's own place to where it is.
            if (((next - home) & Mask()) >= ((next - hole) & Mask())) {
                slots_[hole] = std::exchange(slots_[next], Filed{});
                hole = next;
            }
        }
    }

    std::vector<Filed> slots_;
    std::size_t used_ = 0;
};
