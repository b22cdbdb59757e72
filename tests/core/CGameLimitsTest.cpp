// The limits every edit, Save and Open ask: an edit is refused when what it grows passes a
// limit, never for a limit it leaves as it is; a save is refused at any limit passed.
#include "core/CGameLimits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr std::int64_t kMiB = 1 << 20;
constexpr std::int64_t kRecord = CGameLimits::kMaxRecordLength;

// The first limit's words, or "" when the call passes.
template <class Call>
std::string WordsOf(Call call)
{
    try {
        call();
    } catch (const CGameLimits& refused) {
        return std::string(refused.Words());
    }
    return "";
}

} // namespace

TEST(CGameLimits, AnEditIsRefusedOnlyForALimitThatWhatItGrowsPasses)
{
    struct Row {
        std::string name;
        CGameSize game;
        CGameSize growth;
        std::string words;
    };
    const std::string nothing = "Nothing was changed: ";
    const std::string memory = "the program opens a game that keeps at most 128 MiB of memory more than its game file "
                               "holds, for its map names and texts and the units and arrows of the newest map of "
                               "each map group, and this one would keep more.";
    const std::vector<Row> rows = {
        {"the last map in all", {1, 32766, 1000, 0}, {0, 1, 14, 1024}, ""},
        {"a map past the maps in all",
         {1, 32767, 1000, 0},
         {0, 1, 14, 1024},
         nothing + "the program opens a game of at most 32767 maps in all, and this one would hold 32768."},
        {"the last group", {32766, 32766, 1000, 0}, {1, 1, 14, 1024}, ""},
        {"a record up to its bound", {1, 1, kRecord - 20, 0}, {0, 0, 20, 256}, ""},
        {"a record past its bound",
         {1, 1, kRecord - 20, 0},
         {0, 0, 21, 256},
         nothing + "a game file holds a game of at most 268435456 bytes, and this one would take 268435457."},
        {"memory up to the record and 128 MiB", {1, 1, 10 * kMiB, 138 * kMiB - 256}, {0, 0, 20, 256}, ""},
        {"memory past it", {1, 1, 10 * kMiB, 138 * kMiB}, {0, 0, 20, 256}, nothing + memory},
        // A game opened at its limits takes a shorter text, or a label in place.
        {"an edit that grows nothing", {1, 40000, kRecord + 1, 900 * kMiB}, {0, 0, -5, -64}, ""},
        {"an edit that grows the record alone", {1, 1, 10, 900 * kMiB}, {0, 0, 20, 0}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WordsOf([&] { CGameLimits::RequireRoomToGrow(row.game, row.growth, "Test.Edit"); }), row.words);
    }
}

TEST(CGameLimits, ASaveIsRefusedAtAnyLimitPassed)
{
    EXPECT_EQ(WordsOf([] { CGameLimits::RequireSavable({2, 32767, kRecord, 128 * kMiB}, "Test.Save"); }), "");
    EXPECT_EQ(WordsOf([] {
                  CGameLimits::RequireSavable({2, 32768, 100, 0}, "Test.Save");
              }),
              "The game was not saved: the program opens a game of at most 32767 maps in all, and this one holds "
              "32768.");
    EXPECT_EQ(WordsOf([] {
                  CGameLimits::RequireSavable({2, 2, kRecord + 1, 0}, "Test.Save");
              }),
              "The game was not saved: a game file holds a game of at most 268435456 bytes, and this one takes "
              "268435457.");
}
