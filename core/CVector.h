#pragma once
// The one list of the program: an ordered, 1-based sequence of shared references that
// grows in steps of Increment. Out-of-range access raises error 1 ("Out Of Bounds").
#include "platform/RuntimeError.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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
        items_[Slot(index)] = std::move(item);
    }

    void AddItem(Ref item)
    {
        GrowForOneMore();
        items_.push_back(std::move(item));
    }

    // Position of the first item that is this very object; 0 when absent.
    int IndexOf(const T* item) const
    {
        const auto found =
            std::find_if(items_.begin(), items_.end(), [item](const Ref& stored) { return stored.get() == item; });
        return found == items_.end() ? 0 : static_cast<int>(found - items_.begin()) + 1;
    }
    int IndexOf(const Ref& item) const { return IndexOf(item.get()); }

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
        items_.insert(items_.begin() + Slot(index), std::move(item));
    }

    void DeleteItem(int index)
    {
        CheckIndex(index, Count(), "DeleteItem");
        items_.erase(items_.begin() + Slot(index));
    }

    // Releases every item, last first, and shrinks the capacity to one step.
    void Clear()
    {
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
    int size_ = 10;
    int increment_ = 10;
};
