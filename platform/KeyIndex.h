#pragma once
// The index by key of a 1-based list whose entries carry a text key, one entry to a key:
// the position of the entry under each key. The table is open, with linear probing, a power of two slots
// and at most half of them in use, and holds hashes and positions only: filing a key reads
// one slot, where a map of nodes follows a chain of pointers and, with tens of thousands of
// keys, waits for memory at each link. The keys stay with the list, which hands each lookup
// a way to read the key at a position.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class KeyIndex {
public:
    // The position filed under the key, 0 when none; keyAt(position) gives the list's key there.
    template <class KeyAt>
    int Find(const std::string& key, const KeyAt& keyAt) const
    {
        if (slots_.empty()) {
            return 0;
        }
        const std::uint32_t hash = HashOf(key);
        for (std::size_t slot = hash & Mask();; slot = (slot + 1) & Mask()) {
            const Slot& filed = slots_[slot];
            if (filed.position == 0) {
                return 0;
            }
            if (filed.hash == hash && keyAt(filed.position) == key) {
                return filed.position;
            }
        }
    }

    // Files the position under the key; false, and nothing filed, when the key has a
    // position already.
    template <class KeyAt>
    bool Add(const std::string& key, int position, const KeyAt& keyAt)
    {
        if ((used_ + 1) * 2 > slots_.size()) {
            Grow();
        }
        const std::uint32_t hash = HashOf(key);
        std::size_t slot = hash & Mask();
        for (; slots_[slot].position != 0; slot = (slot + 1) & Mask()) {
            if (slots_[slot].hash == hash && keyAt(slots_[slot].position) == key) {
                return false;
            }
        }
        slots_[slot] = {hash, position};
        ++used_;
        return true;
    }

    void Clear();

private:
    // A slot of the table; position 0 marks an empty one.
    struct Slot {
        std::uint32_t hash = 0;
        int position = 0;
    };

    static std::uint32_t HashOf(const std::string& key)
    {
        return static_cast<std::uint32_t>(std::hash<std::string>{}(key));
    }
    std::size_t Mask() const { return slots_.size() - 1; }
    // Doubles the table and files every position again by its hash.
    void Grow();

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
};
