// Searching lists by id and by name, and sorting them by name.
#include "core/IHasName.h"
#include "core/IHasUniqueId.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// Implements both interfaces so that one list can be searched by id and by name and sorted by
// name.
class Named final : public IHasName, public IHasUniqueId {
public:
    Named(std::string name, std::string id) : name_(std::move(name)), id_(std::move(id)) {}
    std::string Name() const override { return name_; }
    std::string UniqueId() const override { return id_; }

private:
    std::string name_;
    std::string id_;
};

// An item with an id of its own, which its list keeps an index of.
class Keyed final : public IHasUniqueId {
public:
    explicit Keyed(std::string id) : id_(std::move(id)) {}
    const std::string& Id() const { return id_; }
    std::string UniqueId() const override { return id_; }

private:
    std::string id_;
};

// Collects the ids in list order, so a test can compare an ordering after a sort.
std::vector<std::string> Ids(const CVector<Named>& list)
{
    std::vector<std::string> ids;
    for (const auto& item : list) {
        ids.push_back(item->UniqueId());
    }
    return ids;
}

} // namespace

TEST(ListSearchTest, SearchesAndSortsByContract)
{
    CVector<Named> list;
    list.AddItem(std::make_shared<Named>("bravo", "ID2"));
    list.AddItem(std::make_shared<Named>("Charlie", "ID3"));
    list.AddItem(std::make_shared<Named>("alpha", "ID1"));
    // Positions count from 1 and 0 means not found; both searches match letter case exactly, so
    // "id3" and "Alpha" give 0.
    EXPECT_EQ(SearchById(list, "ID3"), 2);
    EXPECT_EQ(SearchById(list, "id3"), 0);
    EXPECT_EQ(SearchByName(list, "alpha"), 3);
    EXPECT_EQ(SearchByName(list, "Alpha"), 0);
    // The sort ignores case: "Charlie" comes after "bravo" although 'C' precedes 'b' as a byte.
    SortByName(list);
    EXPECT_EQ(list.Item(1)->Name(), "alpha");
    EXPECT_EQ(list.Item(2)->Name(), "bravo");
    EXPECT_EQ(list.Item(3)->Name(), "Charlie");

    list.AddItem(std::make_shared<Named>("\xC5\xA0ibenik", "ID4")); // Šibenik
    list.AddItem(std::make_shared<Named>("\xC3\x89pinal", "ID5"));  // Épinal
    // clang-format off
    list.AddItem(std::make_shared<Named>("\xC3\xA9" "cole", "ID6")); // école
    // The three accented names sort after the three plain ones, and école comes before Épinal
    // because their first letters match when case is ignored.
    SortByName(list);
    EXPECT_EQ(list.Item(4)->Name(), "\xC3\xA9" "cole");
    // clang-format on
    EXPECT_EQ(list.Item(5)->Name(), "\xC3\x89pinal");
    EXPECT_EQ(list.Item(6)->Name(), "\xC5\xA0ibenik");
}

TEST(ListSearchTest, SearchByIdGivesTheFirstPositionInAListKeptById)
{
    CVector<Keyed> list;
    // ID2 is added twice, at positions 2 and 4.
    for (const char* id : {"ID1", "ID2", "ID3", "ID2"}) {
        list.AddItem(std::make_shared<Keyed>(id));
    }
    EXPECT_EQ(SearchById(list, "ID2"), 2);
    EXPECT_EQ(SearchById(list, "ID3"), 3);
    EXPECT_EQ(SearchById(list, "id3"), 0);
    // Deleting position 2 moves the later items up, so the second ID2 is now found at 3 and the
    // index follows the deletion.
    list.DeleteItem(2);
    EXPECT_EQ(SearchById(list, "ID2"), 3);
}

TEST(ListSearchTest, NamesEqualButForCaseKeepTheirOrder)
{
    CVector<Named> list;
    for (const auto& [name, id] : std::vector<std::pair<std::string, std::string>>{
             {"Beta", "1"}, {"alpha", "2"}, {"BETA", "3"}, {"beta", "4"}, {"Alpha", "5"}}) {
        list.AddItem(std::make_shared<Named>(name, id));
    }
    SortByName(list);
    // Names equal but for case keep the order in which they were added: alpha (2) before Alpha
    // (5), and Beta, BETA, beta as 1, 3, 4.
    EXPECT_EQ(Ids(list), (std::vector<std::string>{"2", "5", "1", "3", "4"}));
}
