// What an open of a game file takes, measured in a process of its own: a file of a few
// kilobytes that states millions of empty maps or units, or texts that take three times their
// bytes in memory, is refused at the first count past a limit, in well under a second and
// within the memory of its record; a file at the limits opens within twice its record and
// 150 MB. A save refuses what an open would refuse.
#include "PersistFixture.h"

#include "core/CGameFootprint.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "platform/runtime/HeapPolicy.h"
#include "support/LargeGameFile.h"
#include "support/MeasuredInChild.h"
#include "support/ProcessStatus.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

const std::string kModuleId = "qxm_test_v1";
constexpr double kMiB = 1 << 20;
// An open may peak at twice its record and this much more.
constexpr double kMostBeyondTwiceTheRecordMiB = 150;

struct OpenMeasure {
    bool opened = false;
    int maps = 0;
    double cpuSeconds = 0; // on the thread's processor clock, whatever else the machine runs
    double peakMiB = 0;    // the rise of the process's peak resident memory during the open
    char reason[600] = {};
};

// Opens the file in a fresh process, with the heap as the program keeps it.
std::optional<OpenMeasure> OpenInChild(IPersistMgr& persist, const std::string& path)
{
    return MeasuredInChild<OpenMeasure>([&] {
        // The heap the test has freed would hide what the open takes.
        HeapPolicy::GiveBackFreedMemory();
        HeapPolicy::KeepFreedMemory();
        OpenMeasure result;
        ResetPeak();
        const long before = StatusKiB("VmRSS:");
        const double start = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID);
        const auto game = persist.FileToGame(path);
        result.cpuSeconds = ProcessorSeconds(CLOCK_THREAD_CPUTIME_ID) - start;
        result.peakMiB = static_cast<double>(StatusKiB("VmHWM:") - before) / 1024;
        result.opened = game != nullptr;
        result.maps = game ? game->GetMapCount() : 0;
        std::strncpy(result.reason, persist.FailureReason().c_str(), sizeof result.reason - 1);
        return result;
    });
}

struct OpenCase {
    std::string name;
    LargeGameFile file;
    // The limit a refusal names; empty for a file that opens.
    std::string refusal;
    // The most processor time and memory, where the case has a goal of its own.
    double mostSeconds = 0;
    double mostPeakMiB = 0;
};

class OpenFootprintTest : public testing::TestWithParam<OpenCase>, public PersistFixture {
protected:
    OpenFootprintTest() { MakeCurrent(kModuleId); }
};

const std::string kMapsInAll = "The game is too large: the program opens a game of at most 32767 maps in all";
const std::string kMemory =
    "The game is too large: the program opens a game that keeps at most 128 MiB of memory more than its game file "
    "holds, for its map names and texts and the units and arrows of the newest map of each map group, and this one "
    "keeps more.";

} // namespace

TEST_P(OpenFootprintTest, RefusesAtTheFirstCountPastALimitAndOpensWithinTwiceTheRecord)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizers' own time and memory hide the open's";
#else
    const OpenCase& row = GetParam();
    const std::string path = folder.Path() + "large.qxf";
    ASSERT_TRUE(row.file.Write(path, kModuleId));
    const double recordMiB = static_cast<double>(row.file.RecordLength()) / kMiB;
    const auto measured = OpenInChild(Persist(), path);
    ASSERT_TRUE(measured);
    std::printf("%s: file %.0f KB, record %.1f MiB, %s in %.3f s of processor time, peak %.1f MiB\n", row.name.c_str(),
                static_cast<double>(TempDir::ReadFile(path).size()) / 1024, recordMiB,
                measured->opened ? "opened" : "refused", measured->cpuSeconds, measured->peakMiB);
    RecordProperty("cpu_s", std::to_string(measured->cpuSeconds));
    RecordProperty("peak_MiB", std::to_string(measured->peakMiB));
    if (row.refusal.empty()) {
        EXPECT_TRUE(measured->opened) << measured->reason;
        EXPECT_EQ(measured->maps, row.file.groups * row.file.mapsPerGroup);
    } else {
        EXPECT_FALSE(measured->opened);
        EXPECT_EQ(std::string(measured->reason), "'" + path + "' cannot be opened. " + row.refusal);
    }
    EXPECT_LE(measured->peakMiB, 2 * recordMiB + kMostBeyondTwiceTheRecordMiB);
    if (row.mostSeconds > 0) {
        EXPECT_LE(measured->cpuSeconds, row.mostSeconds);
        EXPECT_LE(measured->peakMiB, row.mostPeakMiB);
    }
#endif
}

INSTANTIATE_TEST_SUITE_P(GameFiles, OpenFootprintTest,
                         testing::Values(
                             // 79 KB of file: 100 groups of the most empty maps a group holds,
                             // refused in 0.4 s to 1.1 s at loads up to 20, where building them all
                             // took 21 s and 2.5 GiB.
                             OpenCase{"HundredGroupsOfTheMostEmptyMaps",
                                      {100, 32767, 0, 0},
                                      kMapsInAll + ", and this one holds at least 65534.",
                                      5,
                                      100},
                             OpenCase{"TwoGroupsOfHalfPastTheMostMaps",
                                      {2, 16384, 0, 0},
                                      kMapsInAll + ", and this one holds at least 32768."},
                             // 207 KB of file: 100 maps of the most units a map holds, in one group:
                             // the maps not shown go to their cache files as they are read.
                             OpenCase{"HundredMapsOfTheMostUnits", {1, 100, 32767, 0}, ""},
                             // The same maps, each shown as the newest of a group of its own: refused
                             // once the maps shown pass what the memory holds beside the record.
                             OpenCase{"HundredGroupsOfAMapOfTheMostUnits", {100, 1, 32767, 0}, kMemory},
                             // A long game of a chess set: 1049 maps of 399 pieces.
                             OpenCase{"ChessGameOfAThousandMaps", {1, 1049, 399, 0}, ""},
                             OpenCase{"MapTextsOfThreeTimesTheirBytes", {1, 4000, 0, 32767}, kMemory},
                             OpenCase{"OneGroupOfTheMostMaps", {1, 32767, 0, 0}, ""},
                             OpenCase{"TheMostGroupsOfOneMap", {32767, 1, 0, 0}, ""},
                             OpenCase{"TheMostUnitsTheMemoryHolds", {1, 12, 32767, 0}, ""},
                             OpenCase{"TheMostMapTextsTheMemoryHolds", {1, 1300, 0, 32767}, ""}),
                         [](const testing::TestParamInfo<OpenCase>& open) { return open.param.name; });

namespace {

class FootprintSaveTest : public testing::Test, public PersistFixture {
protected:
    FootprintSaveTest() { MakeCurrent(kModuleId); }
};

// A group of the given number of empty maps, the last one active.
std::shared_ptr<CMapGroup> GroupOfMaps(const std::string& id, int maps)
{
    auto group = std::make_shared<CMapGroup>();
    group->Constructor(id);
    for (int i = 1; i <= maps; ++i) {
        auto map = std::make_shared<CMap>();
        map->Constructor(id + "MAP" + std::to_string(i), id);
        group->Maps().AddItem(std::move(map));
    }
    group->SwitchTo(group->Maps().Item(maps));
    return group;
}

} // namespace

TEST_F(FootprintSaveTest, SaveRefusesAGameOfMoreMapsThanAnOpenReadsAndKeepsTheOldFile)
{
    auto game = std::make_shared<CGame>();
    game->Constructor("0123456789ABCDEF0123456789ABCDEF");
    game->MapGroups().AddItem(GroupOfMaps("A", 32766));
    game->MapGroups().AddItem(GroupOfMaps("B", 1));
    game->SwitchTo(game->MapGroups().Item(2));
    const std::string path = MakeCurrentGame(game, "Turn 1");
    ASSERT_TRUE(Persist().SaveCurrentGame());
    const std::string saved = TempDir::ReadFile(path);
    ASSERT_NE(Persist().FileToGame(path), nullptr);

    game->MapGroups().Item(2)->Maps().AddItem(GroupOfMaps("C", 1)->Maps().Item(1));
    game->SetDirty(1);
    EXPECT_FALSE(Persist().SaveCurrentGame());
    EXPECT_EQ(TempDir::ReadFile(path), saved);
    EXPECT_EQ(game->Dirty(), 1);
    ASSERT_FALSE(messages->Shown().empty());
    EXPECT_EQ(messages->Shown().back().text, "The game was not saved to '" + path +
                                                 "': the program opens a game of at most 32767 maps in all, "
                                                 "and this one holds 32768.");
}
