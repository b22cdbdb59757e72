// The set of objects by address that a sweep over a list consults.
#include "core/CObjectSet.h"

#include <gtest/gtest.h>

#include <array>

// Neighbours in one array lie a fixed stride apart, as the objects of a list made in one go
// usually do; a set made with room for a few must grow to hold them all.
TEST(CObjectSetTest, HoldsEachObjectOnceAndNoOtherAsItGrows)
{
    std::array<int, 5000> objects{};
    CObjectSet<int> set(4);
    for (std::size_t i = 0; i < objects.size(); i += 2) {
        ASSERT_TRUE(set.Insert(&objects[i])) << i;
    }
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const bool inserted = i % 2 == 0;
        EXPECT_EQ(set.Contains(&objects[i]), inserted) << i;
        if (inserted) {
            EXPECT_FALSE(set.Insert(&objects[i])) << i;
        }
    }
}

TEST(CObjectSetTest, HoldsNoEmptyReference)
{
    CObjectSet<int> set(1);
    EXPECT_FALSE(set.Insert(nullptr));
    EXPECT_FALSE(set.Contains(nullptr));
}
