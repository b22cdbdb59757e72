#pragma once
// A set of objects by their address, for a pass that picks out thousands of the objects of a
// list and then sweeps the list: one table, open with linear probing, where a set of nodes
// would allocate a node for every object.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <class T>
class CObjectSet {
public:
    // Room for the given number of objects; more make the table grow.
    explicit CObjectSet(std::size_t room) { MakeTable(room); }

    // Adds the object; false when it is in the set already, or empty.
    bool Insert(const T* object)
    {
        if (object == nullptr) {
            return false;
        }
        if ((used_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        std::size_t slot = Home(object);
        for (; slots_[slot] != nullptr; slot = Next(slot)) {
            if (slots_[slot] == object) {
                return false;
            }
        }
        slots_[slot] = object;
        ++used_;
        return true;
    }

    bool Contains(const T* object) const
    {
        for (std::size_t slot = Home(object); slots_[slot] != nullptr; slot = Next(slot)) {
            if (slots_[slot] == object) {
                return true;
            }
        }
        return false;
    }

private:
    // At most half the slots in use, so that a probe meets a free slot soon.
    void MakeTable(std::size_t room)
    {
        const std::size_t size = std::bit_ceil(std::max<std::size_t>(16, room * 2));
        slots_.assign(size, nullptr);
        shift_ = 64 - std::countr_zero(size);
        used_ = 0;
    }

    void Grow()
    {
        const std::vector<const T*> old = std::exchange(slots_, {});
        MakeTable(old.size());
        for (const T* object : old) {
            if (object != nullptr) {
                Insert(object);
            }
        }
    }

    // Objects lie a fixed stride apart: the multiplication spreads their addresses over the
    // high bits, which pick the slot.
    std::size_t Home(const T* object) const
    {
        return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(object) * 0x9E3779B97F4A7C15ULL) >> shift_);
    }

    std::size_t Next(std::size_t slot) const { return (slot + 1) & (slots_.size() - 1); }

    std::vector<const T*> slots_;
    int shift_ = 0;
    std::size_t used_ = 0;
};
