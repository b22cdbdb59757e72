#pragma once
// A hash table with open addressing, for indexes of tens of thousands of entries: the slots
// carry their own hash and lie in one array of a power of two slots, at most half of them
// in use, and a lookup walks from the hash's own slot to the next free one (linear
// probing). It usually reads one slot, where a map of nodes follows a chain of pointers and
// waits for memory at each link. A removal moves back the slots after it that a lookup
// would no longer reach, so the table needs no marks of removed slots.
//
// The slot type says what is filed: a member `hash` of an unsigned type, and `Empty()`,
// which a slot made by default is. Which slot of a hash a lookup wants is the caller's to
// say; the lookups take it as a template argument, so that it is called inline.
#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

template <class Slot>
class OpenTable {
public:
    using Hash = decltype(Slot::hash);

    // The first slot under the hash that matches (a call with the slot gives true), or nullptr.
    template <class Matches>
    const Slot* Find(Hash hash, const Matches& matches) const
    {
        if (slots_.empty()) {
            return nullptr;
        }
        for (std::size_t at = hash & Mask();; at = (at + 1) & Mask()) {
            const Slot& slot = slots_[at];
            if (slot.Empty()) {
                return nullptr;
            }
            if (slot.hash == hash && matches(slot)) {
                return &slot;
            }
        }
    }
    template <class Matches>
    Slot* Find(Hash hash, const Matches& matches)
    {
        return const_cast<Slot*>(std::as_const(*this).Find(hash, matches));
    }

    // Files the slot, which no lookup is to find yet, growing the table when it would be
    // more than half full. References to slots held before are no longer valid.
    Slot& Insert(Slot slot)
    {
        if ((used_ + 1) * 2 > slots_.size()) {
            Resize(std::max(kFirstSize, slots_.size() * 2));
        }
        ++used_;
        return Place(std::move(slot));
    }

    // Takes out a slot of the table.
    void Erase(Slot& filed)
    {
        auto hole = static_cast<std::size_t>(&filed - slots_.data());
        slots_[hole] = Slot{};
        --used_;
        for (std::size_t next = (hole + 1) & Mask(); !slots_[next].Empty(); next = (next + 1) & Mask()) {
            const std::size_t home = slots_[next].hash & Mask();
            // The hole lies on the way from the slot's own place to where it is.
            if (((next - home) & Mask()) >= ((next - hole) & Mask())) {
                slots_[hole] = std::exchange(slots_[next], Slot{});
                hole = next;
            }
        }
    }

    // Empties the table and makes room for the given number of slots in use. The table keeps
    // its memory: an index emptied during a bulk edit is usually filled again at once with as
    // many, and fresh pages of a large table would cost more than filling it.
    void Reset(std::size_t entries)
    {
        slots_.clear();
        used_ = 0;
        if (entries == 0) {
            return;
        }
        std::size_t size = kFirstSize;
        while (size < entries * 2) {
            size *= 2;
        }
        slots_.resize(size);
    }

    // Fetches the hash's own slot ahead of its use: slots of a large table lie anywhere in
    // memory, and one fetch after another would wait for each.
    void Prefetch(Hash hash) const
    {
        if (!slots_.empty()) {
            __builtin_prefetch(&slots_[hash & Mask()]);
        }
    }

    std::size_t Count() const { return used_; }

private:
    static constexpr std::size_t kFirstSize = 16;

    std::size_t Mask() const { return slots_.size() - 1; }

    // Into the first free slot from the hash's own on.
    Slot& Place(Slot slot)
    {
        std::size_t at = slot.hash & Mask();
        while (!slots_[at].Empty()) {
            at = (at + 1) & Mask();
        }
        slots_[at] = std::move(slot);
        return slots_[at];
    }

    void Resize(std::size_t size)
    {
        std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
        for (Slot& slot : old) {
            if (!slot.Empty()) {
                Place(std::move(slot));
            }
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};
