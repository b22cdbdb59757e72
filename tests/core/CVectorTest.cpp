#include "core/CVector.h"

#include <gtest/gtest.h>

TEST(CVectorTest, Placeholder) { CVector<int> v; EXPECT_EQ(v.Count(), 0); }
