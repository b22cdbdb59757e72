/*
 * Tests CVector, a 1-based list of shared pointers. Its capacity grows in steps of its increment,
 * bad positions raise RuntimeError with error number 1, and FindById looks items up by id. ListOf
 * and Values build lists of numbered Items and read them back. ExpectError checks the error's
 * source and description. A seeded random run applies identical changes to two lists and compares
 * FindById with a plain search of the list after the changes.
 */
#include "core/CVector.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

struct Item {
    int value = 0;
};

using List = CVector<Item>;

std::shared_ptr<Item> MakeItem(int value)
{
    return std::make_shared<Item>(Item{value});
}

// A list holding the values 1..count.
std::unique_ptr<List> ListOf(int count)
{
    auto list = std::make_unique<List>();
    for (int i = 1; i <= count; ++i) {
        list->AddItem(MakeItem(i));
    }
    return list;
}

// An empty slot reads as 0, so lists holding null references can still be compared.
std::vector<int> Values(const List& list)
{
    std::vector<int> values;
    for (const auto& item : list) {
        values.push_back(item ? item->value : 0);
    }
    return values;
}

void ExpectError(const std::function<void()>& call, const std::string& source, const std::string& description)
{
    try {
        call();
        // FAIL() records the failure and returns when the call does not raise. Any exception other
        // than RuntimeError is not caught here.
        FAIL() << "expected " << source << " to raise";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.Number(), 1);
        EXPECT_EQ(error.Source(), source);
        EXPECT_EQ(error.Description(), description);
    }
}

} // namespace

TEST(CVectorTest, GrowsInStepsOfTheIncrement)
{
    auto list = ListOf(10);
    EXPECT_EQ(list->Count(), 10);
    EXPECT_EQ(list->Size(), 10);
    list->AddItem(MakeItem(11));
    // The default increment is 10. Ten items fill a size of 10, and the eleventh grows it to 20.
    // With an increment of 5, items up to 21 need one step, from 20 to 25.
    EXPECT_EQ(list->Size(), 20);
    list->SetIncrement(5);
    for (int i = 12; i <= 21; ++i) {
        list->AddItem(MakeItem(i));
    }
    EXPECT_EQ(list->Size(), 25);
    EXPECT_EQ(list->Item(21)->value, 21);
}

TEST(CVectorTest, OutOfRangeAccessRaisesAndLeavesTheListAsItWas)
{
    auto list = ListOf(3);
    ExpectError([&] { list->Item(0); }, "CVector.Item", "Out Of Bounds");
    ExpectError([&] { list->Item(4); }, "CVector.Item", "Out Of Bounds");
    ExpectError([&] { list->SetItem(4, MakeItem(9)); }, "CVector.Item", "Out Of Bounds");
    ExpectError([&] { list->InsertItem(MakeItem(9), 5); }, "CVector.InsertItem", "Out Of Bounds");
    ExpectError([&] { list->InsertItem(MakeItem(9), 0); }, "CVector.InsertItem", "Out Of Bounds");
    ExpectError([&] { list->DeleteItem(4); }, "CVector.DeleteItem", "Out Of Bounds");
    ExpectError([&] { list->Swap(1, 4); }, "CVector.Swap", "Out Of Bounds");
    // SwapRange swaps count items starting at each of two positions. Here the second block would
    // cover 3 and 4, beyond a count of 3, and a count of 0 is also refused.
    ExpectError([&] { list->SwapRange(1, 3, 2); }, "CVector.SwapRange", "Out Of Bounds");
    ExpectError([&] { list->SwapRange(1, 2, 0); }, "CVector.SwapRange", "Out Of Bounds");
    ExpectError([&] { list->SetIncrement(0); }, "CVector.Increment", "Invalid Increment");
    // The lookalike is not in the list, because membership goes by identity, not by value.
    ExpectError([&] { list->RemoveItem(MakeItem(1)); }, "CVector.RemoveItem", "Not Found");
    // None of the failed calls changed the items or the increment.
    EXPECT_EQ(Values(*list), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list->Increment(), 10);
}

TEST(CVectorTest, InsertsAndDeletesAtEveryPosition)
{
    List list;
    list.InsertItem(MakeItem(2), 1); // first item of an empty list
    // Positions run from 1 to Count + 1, where the last one appends.
    list.InsertItem(MakeItem(4), 2); // Count + 1 appends
    list.InsertItem(MakeItem(1), 1);
    list.InsertItem(MakeItem(3), 3);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 2, 3, 4}));
    list.DeleteItem(2);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3, 4}));
    list.DeleteItem(3);
    EXPECT_EQ(Values(list), (std::vector<int>{1, 3}));
}

TEST(CVectorTest, IdentityDecidesIndexOfAndRemoveItem)
{
    List list;
    const auto shared = MakeItem(7);
    const auto lookalike = MakeItem(7);
    list.AddItem(MakeItem(1));
    list.AddItem(shared);
    list.AddItem(shared);
    EXPECT_EQ(list.IndexOf(lookalike), 0);
    EXPECT_EQ(list.IndexOf(shared), 2);
    // The first of the two references goes, and the second moves up to position 2.
    list.RemoveItem(shared); // only the first occurrence
    EXPECT_EQ(list.Count(), 2);
    EXPECT_EQ(list.IndexOf(shared), 2);
}

TEST(CVectorTest, ClearReleasesEveryItemAndShrinksToOneStep)
{
    const auto item = MakeItem(1);
    List list;
    for (int i = 0; i < 25; ++i) {
        list.AddItem(item);
    }
    EXPECT_EQ(list.Size(), 30);
    // The use count is 26: 25 list slots plus the local reference. The size of 30 is three
    // increments of 10.
    EXPECT_EQ(item.use_count(), 26);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.Size(), list.Increment());
    // Clear drops every slot's reference, so only the local one is left, and the size falls back
    // to one increment.
    EXPECT_EQ(item.use_count(), 1);
}

TEST(CVectorTest, CloneHoldsTheSameReferencesIncludingEmptyOnes)
{
    List list;
    list.SetIncrement(3);
    list.AddItem(MakeItem(1));
    list.AddItem(nullptr);
    list.AddItem(MakeItem(3));
    const auto copy = list.Clone();
    EXPECT_EQ(copy->Increment(), 3);
    ASSERT_EQ(copy->Count(), 3);
    EXPECT_EQ(copy->Item(1), list.Item(1));
    // The clone keeps the empty slot and the same pointers rather than new items.
    EXPECT_EQ(copy->Item(2), nullptr);
    EXPECT_EQ(copy->Item(3), list.Item(3));
}

TEST(CVectorTest, SwapsItemsAndBlocks)
{
    auto list = ListOf(7);
    list->Swap(2, 2);
    EXPECT_EQ(Values(*list), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    list->Swap(1, 7);
    EXPECT_EQ(Values(*list), (std::vector<int>{7, 2, 3, 4, 5, 6, 1}));
    list->SwapRange(2, 5, 3);
    // Blocks 2–4 (2,3,4) and 5–7 (5,6,1) change places.
    EXPECT_EQ(Values(*list), (std::vector<int>{7, 5, 6, 1, 2, 3, 4}));
}

TEST(CVectorTest, PackShrinksTheCapacityToTheCount)
{
    auto list = ListOf(13);
    EXPECT_EQ(list->Size(), 20);
    list->Pack();
    EXPECT_EQ(list->Size(), 13);
    list->AddItem(MakeItem(14));
    // Pack keeps the items. The next add grows the size by one increment, from 13 to 23.
    EXPECT_EQ(list->Size(), 23);
    EXPECT_EQ(list->Item(13)->value, 13);
}

namespace {

// An item with an id of its own, as units, arrows and maps carry one.
struct Keyed {
    std::string id;
    const std::string& Id() const { return id; }
};

using KeyedList = CVector<Keyed>;

// What FindById must give: the first item in list order with the id.
std::shared_ptr<Keyed> FirstWithId(const KeyedList& list, const std::string& id)
{
    for (const auto& item : list) {
        if (item && item->Id() == id) {
            return item;
        }
    }
    return nullptr;
}

// Makes 2000 random changes to lists of items with idCount ids, and finds ids by the index
// after each as a search of the list would.
void FindsByIdThroughRandomChanges(int idCount)
{
    std::vector<std::string> ids;
    for (int i = 0; i < idCount; ++i) {
        ids.push_back("ID" + std::to_string(i));
    }
    std::vector<std::shared_ptr<Keyed>> made;
    // The fixed seed makes every run apply the same sequence of changes.
    std::mt19937 random(20);
    // Draws from 1 to count inclusive, matching the 1-based positions.
    const auto pick = [&random](int count) { return std::uniform_int_distribution<int>(1, count)(random); };
    // One call in ten gives an empty reference, a quarter of the rest reuse an earlier item, and
    // the others make a new item with a random id. Every item is kept in made for the final count
    // check.
    const auto anyItem = [&]() -> std::shared_ptr<Keyed> {
        if (pick(10) == 1) {
            return nullptr;
        }
        if (!made.empty() && pick(4) == 1) {
            return made[static_cast<std::size_t>(pick(static_cast<int>(made.size())) - 1)];
        }
        made.push_back(std::make_shared<Keyed>(Keyed{ids[static_cast<std::size_t>(pick(idCount) - 1)]}));
        return made.back();
    };
    // The same changes go to both lists; the second is searched only now and then, so that
    // its index is made after runs of changes.
    KeyedList list;
    KeyedList seldom;
    // Every id, or ten picked at random.
    const auto expectFound = [&](const KeyedList& searched, int step, bool every) {
        every = every || idCount <= 10;
        for (int i = 0; i < (every ? idCount : 10); ++i) {
            const auto& id = ids[static_cast<std::size_t>(every ? i : pick(idCount) - 1)];
            // Pointers are compared, so FindById must return the very first object with the id,
            // not merely some item that has it.
            ASSERT_EQ(searched.FindById(id), FirstWithId(searched, id)) << "step " << step << ", id " << id;
        }
    };
    for (int step = 0; step < 2000; ++step) {
        const int count = list.Count();
        std::function<void(KeyedList&)> change = [](KeyedList&) {};
        // An empty list always adds, because pick(count) would have no valid position to draw when
        // count is 0.
        switch (count == 0 ? 1 : pick(9)) {
        case 1:
        // The captures are evaluated once, when the lambda is made, so both lists receive the same
        // item and position and stay identical.
        case 2: change = [item = anyItem()](KeyedList& changed) { changed.AddItem(item); }; break;
        case 3:
            change = [item = anyItem(), at = pick(count + 1)](KeyedList& changed) { changed.InsertItem(item, at); };
            break;
        case 4: change = [item = anyItem(), at = pick(count)](KeyedList& changed) { changed.SetItem(at, item); }; break;
        case 5: change = [at = pick(count)](KeyedList& changed) { changed.DeleteItem(at); }; break;
        case 6:
            // When the picked slot is empty, no change is made.
            if (const auto item = list.Item(pick(count))) {
                change = [item](KeyedList& changed) { changed.RemoveItem(item); };
            }
            break;
        case 7:
            change = [gone = ids[static_cast<std::size_t>(pick(idCount) - 1)]](KeyedList& changed) {
                changed.RemoveIf([&gone](const auto& item) { return item && item->Id() == gone; });
            };
            break;
        case 8:
            change = [first = pick(count), second = pick(count)](KeyedList& changed) { changed.Swap(first, second); };
            break;
        default:
            if (pick(20) == 1) {
                change = [](KeyedList& changed) { changed.Clear(); };
            } else if (count >= 2) {
                // This swaps the first half with the next. For example, a count of 7 gives
                // SwapRange(1, 4, 3), which swaps 1–3 with 4–6.
                change = [count](KeyedList& changed) { changed.SwapRange(1, count / 2 + 1, count / 2); };
            }
        }
        change(list);
        change(seldom);
        // The first list is checked at every step, for every id every 200 steps. The second is
        // checked only every 50th step, so its lookups face up to 50 changes made since its last
        // search.
        expectFound(list, step, step % 200 == 0);
        if (step % 50 == 49) {
            expectFound(seldom, step, true);
        }
    }
    // The clone's lookups must work too, and "Z" is never an id.
    const auto copy = list.Clone();
    expectFound(*copy, 2000, true);
    EXPECT_EQ(list.FindById("Z"), nullptr);

    // The index holds nothing beyond what the lists hold.
    copy->Clear();
    list.Clear();
    seldom.Clear();
    for (const auto& item : made) {
        // Once the three lists are cleared, each item's only owner is made, which is why the count
        // is 1.
        EXPECT_EQ(item.use_count(), 1) << item->Id();
    }
}

} // namespace

TEST(CVectorTest, FindsByIdAsASearchOfTheListWouldThroughEveryChange)
{
    // Few ids, so that equal ids, the same object twice and empty references all occur; and
    // many, so that the index grows and most ids are there once.
    for (const int idCount : {6, 400}) {
        // The trace names the id count, so a failure shows which of the two runs it came from.
        SCOPED_TRACE(std::to_string(idCount) + " ids");
        FindsByIdThroughRandomChanges(idCount);
    }
}

TEST(CVectorTest, RemoveIfKeepsTheOrderOfTheRest)
{
    auto list = ListOf(7);
    // Items for which the predicate is true are removed. Values with value % 3 == 1 remain, and
    // they keep their order.
    list->RemoveIf([](const auto& item) { return item->value % 3 != 1; });
    EXPECT_EQ(Values(*list), (std::vector<int>{1, 4, 7}));
    // A predicate that is always false leaves the list as it was.
    list->RemoveIf([](const auto&) { return false; });
    EXPECT_EQ(Values(*list), (std::vector<int>{1, 4, 7}));
}
