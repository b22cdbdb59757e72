/*
 * Checks that CUtility::SortByName orders a 1-based CVector of CGameCtxInfo records by name
 * regardless of case, so "chess" comes before "Drelmark". SearchById matches ids exactly, with
 * case counting, and returns the 1-based position, or 0 when no id matches.
 */
#include "modules/CGameCtxInfo.h"
#include "core/CUtility.h"

#include <gtest/gtest.h>

namespace {

std::shared_ptr<CGameCtxInfo> Record(const std::string& id, const std::string& name)
{
    auto record = std::make_shared<CGameCtxInfo>();
    record->Id = id;
    record->SetName(name);
    return record;
}

} // namespace

TEST(CGameCtxInfoTest, TheManagersListSortsByTitleAndFindsById)
{
    CVector<CGameCtxInfo> records;
    records.AddItem(Record("xkd_B_v1", "Vornholt"));
    records.AddItem(Record("qxm_A_v1", "chess"));
    records.AddItem(Record("qxm_C_v2", "Drelmark"));
    CUtility utility;
    utility.SortByName(records);
    EXPECT_EQ(records.Item(1)->Name(), "chess");
    EXPECT_EQ(records.Item(2)->Name(), "Drelmark");
    EXPECT_EQ(records.Item(3)->Name(), "Vornholt");
    EXPECT_EQ(utility.SearchById(records, "xkd_B_v1"), 3);
    EXPECT_EQ(utility.SearchById(records, "XKD_B_V1"), 0);
}
