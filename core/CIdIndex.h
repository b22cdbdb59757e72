#pragma once
// The index by id that a list of items with a fixed id keeps: it finds the item of an id in
// constant time. Items are filed under the hash of their id, so that the index holds no copy
// of an id and never one that could outlive its item; a lookup compares the ids themselves.
// Under each hash it counts the items (one listed twice counts twice) and knows one of them:
// while the count is one, that one answers; a hash of more items (an id listed twice, which
// only a damaged or foreign file brings, or two ids of one hash) is left to a search of the
// list, which gives the first in list order.
#include "platform/containers/OpenTable.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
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
                table_.Prefetch(hashes[i + kAhead]);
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
        table_.Erase(*filed);
    }

    // Empties the index and makes room for the given number of items, keeping its memory.
    void Reset(std::size_t items) { table_.Reset(items); }

private:
    // One slot to a hash; an empty one counts 0.
    struct Filed {
        std::size_t hash = 0;
        Ref item;
        int count = 0;
        bool Empty() const { return count == 0; }
    };

    static std::size_t HashOf(std::string_view id) { return std::hash<std::string_view>{}(id); }

    Filed* FiledUnder(std::size_t hash)
    {
        return table_.Find(hash, [](const Filed&) { return true; });
    }

    void AddHashed(const Ref& item, std::size_t hash)
    {
        if (Filed* filed = FiledUnder(hash)) {
            ++filed->count;
            return;
        }
        table_.Insert({hash, item, 1});
    }

    OpenTable<Filed> table_;
};
