/*
 * Grow doubles the table (16 slots at first, then 32, 64 and so on) and files each used slot again
 * by its stored hash, so no key is read. After Clear the next Add grows the table afresh.
 */
#include "platform/KeyIndex.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::size_t kFirstSize = 16;

} // namespace

void KeyIndex::Clear()
{
    slots_.clear();
    used_ = 0;
}

void KeyIndex::Grow()
{
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(std::max(kFirstSize, slots_.size() * 2)));
    for (const Slot& filed : old) {
        if (filed.position == 0) {
            continue;
        }
        std::size_t slot = filed.hash & Mask();
        while (slots_[slot].position != 0) {
            slot = (slot + 1) & Mask();
        }
        slots_[slot] = filed;
    }
}
