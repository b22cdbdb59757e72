#pragma once
// The one list of the program: an ordered, 1-based sequence of shared references that
// grows in steps of Increment. Out-of-range access raises error 1 ("Out Of Bounds").
//
// A list of items that carry a fixed id also keeps them by id once it is first searched
// by id, so that finding one by its id takes the same time however long the list is. Such
// an item's id must not change while it is in a list.
#include "core/CIdIndex.h"
#include "platform/runtime/RuntimeError.h"

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// An item whose id is one string of its own, handed out without a copy.
template <class T>
concept HasFixedId = requires(const T& item)
{
    {
        item.Id()
        } -> std::same_as<const std::string&>;
};

template <class T>
class CVector {
public:
    using Ref = std::shared_ptr<T>;

    Ref Item(int index) const
    {
        CheckIndex(index, Count(), "Item");
        return items_[Slot(index)];
    }

    void SetItem(int index, Ref item)
    {
        CheckIndex(index, Count(), "Item");
        Ref& stored = items_[Slot(index)];
        Index(item);
        Unindex(stored);
        stored = std::move(item);
    }

    void AddItem(Ref item)
    {
        GrowForOneMore();
        Place(items_.size(), std::move(item));
    }

    // The first item in list order whose id is the id; empty when there is none.
    Ref FindById(std::string_view id) const requires HasFixedId<T>
    {
        if (!indexed_) {
            BuildIndex();
        }
        return byId_.Find(id, [this, id]() -> Ref {
            const auto found =
                std::find_if(items_.begin(), items_.end(), [id](const Ref& item) { return item && item->Id() == id; });
            return found == items_.end() ? nullptr : *found;
        });
    }

    // Position of the first item that is this very object; 0 when absent.
    int IndexOf(const T* item) const
    {
        const auto found =
            std::find_if(items_.begin(), items_.end(), [item](const Ref& stored) { return stored.get() == item; });
        return found == items_.end() ? 0 : static_cast<int>(found - items_.begin()) + 1;
    }
    int IndexOf(const Ref& item) const { return IndexOf(item.get()); }

    // Position of the first item that the predicate accepts; 0 when none. Empty references
    // are passed over.
    template <class Predicate>
    int IndexWhere(Predicate accepts) const
    {
        const auto found = std::find_if(items_.begin(), items_.end(),
                                        [&accepts](const Ref& stored) { return stored && accepts(*stored); });
        return found == items_.end() ? 0 : static_cast<int>(found - items_.begin()) + 1;
    }

    void RemoveItem(const T* item)
    {
        const int index = IndexOf(item);
        if (index == 0) {
            throw RuntimeError(Errors::ListItemNotFound, "CVector.RemoveItem");
        }
        DeleteItem(index);
    }
    void RemoveItem(const Ref& item) { RemoveItem(item.get()); }

    // Inserts so that the item ends at the index; Count + 1 appends.
    void InsertItem(Ref item, int index)
    {
        CheckIndex(index, Count() + 1, "InsertItem");
        GrowForOneMore();
        Place(Slot(index), std::move(item));
    }

    // Removes every item the test holds for, in one pass; the others keep their order. When
    // most of the list goes, so does its index: the next lookup by id makes it again in one
    // pass over the few items left, where taking the many out of it would cost more.
    template <class Test>
    void RemoveIf(const Test& gone)
    {
        // The kept items move to the front in order, the gone ones to the back.
        auto kept = items_.begin();
        for (auto item = items_.begin(); item != items_.end(); ++item) {
            if (!gone(*item)) {
                std::iter_swap(kept, item);
                ++kept;
            }
        }
        const auto goneCount = items_.end() - kept;
        if (goneCount > kept - items_.begin()) {
            DropIndex();
        }
        for (auto item = kept; item != items_.end(); ++item) {
            Unindex(*item);
        }
        items_.erase(kept, items_.end());
    }

    void DeleteItem(int index)
    {
        CheckIndex(index, Count(), "DeleteItem");
        Unindex(items_[Slot(index)]);
        items_.erase(items_.begin() + Slot(index));
    }

    // Releases every item, last first, and shrinks the capacity to one step.
    void Clear()
    {
        DropIndex();
        while (!items_.empty()) {
            items_.pop_back();
        }
        items_.shrink_to_fit();
        size_ = increment_;
    }

    int Count() const { return static_cast<int>(items_.size()); }
    int Size() const { return size_; }
    int Increment() const { return increment_; }

    void SetIncrement(int increment)
    {
        if (increment <= 0) {
            throw RuntimeError(Errors::ListInvalidIncrement, "CVector.Increment");
        }
        increment_ = increment;
    }

    // A new list holding the same references in the same order.
    std::shared_ptr<CVector> Clone() const
    {
        auto copy = std::make_shared<CVector>();
        copy->increment_ = increment_;
        for (const Ref& item : items_) {
            copy->AddItem(item);
        }
        return copy;
    }

    void Pack()
    {
        if (items_.empty()) {
            throw RuntimeError(Errors::ListOutOfBounds, "CVector.Pack");
        }
        items_.shrink_to_fit();
        size_ = Count();
    }

    void Swap(int first, int second)
    {
        CheckIndex(first, Count(), "Swap");
        CheckIndex(second, Count(), "Swap");
        std::swap(items_[Slot(first)], items_[Slot(second)]);
    }

    // Exchanges the block of length items at the first start with the one at the second.
    void SwapRange(int firstStart, int secondStart, int length)
    {
        const auto inRange = [this, length](int start) {
            return start >= 1 && start <= Count() && static_cast<long long>(start) + length - 1 <= Count();
        };
        const bool overlap = firstStart < secondStart + length && secondStart < firstStart + length;
        if (length <= 0 || !inRange(firstStart) || !inRange(secondStart) || (overlap && firstStart != secondStart)) {
            throw RuntimeError(Errors::ListOutOfBounds, "CVector.SwapRange");
        }
        std::swap_ranges(items_.begin() + Slot(firstStart), items_.begin() + Slot(firstStart) + length,
                         items_.begin() + Slot(secondStart));
    }

    // Iteration in list order, for range-for loops.
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

    ~CVector() { Clear(); }
    CVector() = default;
    CVector(const CVector&) = delete;
    CVector& operator=(const CVector&) = delete;

private:
    static std::size_t Slot(int index) { return static_cast<std::size_t>(index - 1); }

    // Asked only where the list changes, where the item type must be complete, so that every
    // part of the program gives a list of the same items the same index.
    static constexpr bool KeptById()
    {
        static_assert(sizeof(T) > 0, "the items must be complete where a list of them changes");
        return HasFixedId<T>;
    }

    // Puts the item into the list before the slot and into the index, or, on failure, into
    // neither.
    void Place(std::size_t slot, Ref item)
    {
        Index(item);
        try {
            items_.insert(items_.begin() + slot, item);
        } catch (...) {
            Unindex(item);
            throw;
        }
    }

    // Made at the first lookup by id and kept up to date from then on: a list that is never
    // searched by id (a map read from a file and written again) never pays for it.
    void BuildIndex() const
    {
        byId_.Build(items_);
        indexed_ = true;
    }

    void DropIndex()
    {
        byId_.Reset(0);
        indexed_ = false;
    }

    void Index(const Ref& item)
    {
        if constexpr (KeptById()) {
            if (indexed_ && item) {
                byId_.Add(item);
            }
        }
    }

    void Unindex(const Ref& item)
    {
        if constexpr (KeptById()) {
            if (indexed_ && item) {
                byId_.Remove(item);
            }
        }
    }

    static void CheckIndex(int index, int last, const char* member)
    {
        if (index < 1 || index > last) {
            throw RuntimeError(Errors::ListOutOfBounds, std::string("CVector.") + member);
        }
    }

    // The visible capacity grows by whole steps; the storage itself grows geometrically,
    // so long lists still append in amortised constant time.
    void GrowForOneMore()
    {
        if (Count() == size_) {
            size_ += increment_;
        }
    }

    std::vector<Ref> items_;
    // Only for items with a fixed id.
    mutable CIdIndex<T> byId_;
    mutable bool indexed_ = false;
    int size_ = 10;
    int increment_ = 10;
};
