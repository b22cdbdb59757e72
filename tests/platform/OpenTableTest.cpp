// The open table under the indexes by key and by id: every filed slot is found whatever
// hashes collide, through growth, removals and the wrap from the last slot to the first.
#include "platform/containers/OpenTable.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <vector>

namespace {

struct TestSlot {
    std::size_t hash = 0;
    int value = 0;
    bool Empty() const { return value == 0; }
};

const TestSlot* Filed(const OpenTable<TestSlot>& table, std::size_t hash, int value)
{
    return table.Find(hash, [value](const TestSlot& slot) { return slot.value == value; });
}

} // namespace

TEST(OpenTableTest, EverySlotIsFoundThroughCollisionsAndGrowth)
{
    OpenTable<TestSlot> table;
    EXPECT_EQ(Filed(table, 0, 1), nullptr);
    constexpr int kSlots = 5000;
    // Runs of up to five slots under one hash, their hashes near the ends of every size.
    const auto hashOf = [](int value) { return static_cast<std::size_t>(value / 5) * 31 + 15; };
    for (int value = 1; value <= kSlots; ++value) {
        EXPECT_EQ(table.Insert({hashOf(value), value}).value, value);
    }
    EXPECT_EQ(table.Count(), static_cast<std::size_t>(kSlots));
    for (int value = 1; value <= kSlots; ++value) {
        const TestSlot* slot = Filed(table, hashOf(value), value);
        ASSERT_NE(slot, nullptr) << value;
        EXPECT_EQ(slot->value, value);
    }
    EXPECT_EQ(Filed(table, hashOf(7), kSlots + 1), nullptr);

    table.Reset(0);
    EXPECT_EQ(table.Count(), 0u);
    EXPECT_EQ(Filed(table, hashOf(1), 1), nullptr);
    table.Insert({hashOf(1), 1});
    EXPECT_NE(Filed(table, hashOf(1), 1), nullptr);
}

TEST(OpenTableTest, ARemovalLeavesEveryOtherSlotReachable)
{
    // Sixteen slots; runs that start at the last two slots and wrap to the first ones, and
    // one slot at home behind them.
    const std::vector<std::size_t> hashes = {14, 14, 15, 15, 0, 1, 3};
    const std::vector<std::vector<int>> removals = {
        {1}, {3}, {2, 4}, {5, 1, 6}, {7}, {4, 3, 2, 1}, {1, 2, 3, 4, 5, 6, 7}};
    for (const auto& removed : removals) {
        OpenTable<TestSlot> table;
        table.Reset(8);
        for (std::size_t i = 0; i < hashes.size(); ++i) {
            table.Insert({hashes[i], static_cast<int>(i + 1)});
        }
        std::set<int> gone;
        for (const int value : removed) {
            table.Erase(*table.Find(hashes[static_cast<std::size_t>(value - 1)],
                                    [value](const TestSlot& slot) { return slot.value == value; }));
            gone.insert(value);
            for (std::size_t i = 0; i < hashes.size(); ++i) {
                const int other = static_cast<int>(i + 1);
                EXPECT_EQ(Filed(table, hashes[i], other) != nullptr, gone.count(other) == 0)
                    << "slot " << other << " after removing " << testing::PrintToString(removed);
            }
        }
        EXPECT_EQ(table.Count(), hashes.size() - gone.size());
    }
}
