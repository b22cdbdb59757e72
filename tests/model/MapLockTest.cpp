// Map locks and the map cache files: residency, the cache record, and what happens when
// the cache folder or a cache file fails.
#include "ModelTestSupport.h"
#include "RecordBytes.h"
#include "TestToken.h"
#include "model/CMapLock.h"

#include "core/COutputStream.h"
#include "platform/RuntimeError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>

#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

const std::string kUnitId = "0123456789ABCDEF0123456789ABCDEF";
const std::string kArrowId = "A0A0A0A0B1B1B1B1C2C2C2C2D3D3D3D3";

std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    const std::string text = TempDir::ReadFile(path);
    return {text.begin(), text.end()};
}

// While it lives no file can grow: every write of file data fails, even for root, whom
// permissions do not stop.
class NoRoomForFiles {
public:
    NoRoomForFiles()
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousSignal_ = std::signal(SIGXFSZ, SIG_IGN); // a failed write, not a killed process
        rlimit none = previous_;
        none.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoRoomForFiles()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousSignal_);
    }
    NoRoomForFiles(const NoRoomForFiles&) = delete;
    NoRoomForFiles& operator=(const NoRoomForFiles&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = SIG_DFL;
};

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class MapLockTest : public testing::Test {
protected:
    OwnProgramFolder folder;
    std::shared_ptr<CVector<IToken>> tokens = TestToken::List({"INF", "ART"});
    std::shared_ptr<CMap> map = MakeMap("MAP", "Front");

    // A locked map with one unit at (10, 20) and one arrow, then released.
    void FillAndSwapOut()
    {
        map->AquireLock();
        map->Units()->AddItem(MakeUnit(kUnitId, tokens->Item(2), 10, 20, "3", "3"));
        map->Arrows()->AddItem(MakeArrow(kArrowId, 10, 20, 30, 40, 255));
        map->ReleaseLock();
    }
};

} // namespace

TEST_F(MapLockTest, MapReadFromARecordKeepsItsUnitsUntilFirstLockedAndReleased)
{
    // clang-format off
    auto in = RecordBytes()
                  .Hex("01 00").Small("M").Small("").Text("").Hex("00 00  01 00")
                  .Hex("01 00").Small("INF").Hex("02 00  0A 00 00 00  14 00 00 00  01 33  01 33  00 00")
                  .Hex("00 00")
                  .Stream();
    // clang-format on
    map->RestoreFrom(in, *tokens);
    EXPECT_EQ(map->LockCount(), 0);
    EXPECT_EQ(map->Units(), nullptr);
    EXPECT_EQ(map->Arrows(), nullptr);

    map->AquireLock();
    EXPECT_FALSE(fs::exists(folder.CacheDir()));
    ASSERT_EQ(map->Units()->Count(), 1);
    EXPECT_EQ(map->Units()->Item(1)->x(), 10);

    map->ReleaseLock();
    EXPECT_TRUE(map->SwappedOut());
    EXPECT_TRUE(fs::exists(map->CacheFile()));
    EXPECT_EQ(map->Units(), nullptr);
}

TEST_F(MapLockTest, CacheFileHoldsTheUnitIdsThenUnitsAndArrowsAsTheMapRecordDoes)
{
    FillAndSwapOut();
    // clang-format off
    const auto expected = RecordBytes()
                              .Small(kUnitId)
                              .Hex("01 00")
                              .Hex("02 00").Small("ART").Hex("02 00  0A 00 00 00  14 00 00 00  01 33  01 33  00 00")
                              .Hex("01 00")
                              .Hex("01 00").Small(kArrowId).Hex("0A000000 14000000 1E000000 28000000 FF000000");
    // clang-format on
    EXPECT_EQ(FileBytes(map->CacheFile()), expected.Bytes());
    EXPECT_EQ(map->CacheFile().rfind(folder.CacheDir(), 0), 0u);
    EXPECT_EQ(map->CacheFile().size(), folder.CacheDir().size() + 32 + 4);
}

TEST_F(MapLockTest, EmptyMapWritesAFourByteCacheFile)
{
    map->AquireLock();
    map->ReleaseLock();
    EXPECT_EQ(FileBytes(map->CacheFile()), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST_F(MapLockTest, CacheFolderAndFilesArePrivateToTheUser)
{
    map->AquireLock();
    map->ReleaseLock();
    struct stat info {};
    ASSERT_EQ(::stat(folder.CacheDir().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(map->CacheFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(MapLockTest, SecondLockReadsBackTheSameIdsAsNewObjects)
{
    FillAndSwapOut();
    map->AquireLock();
    ASSERT_EQ(map->Units()->Count(), 1);
    const auto unit = map->Units()->Item(1);
    EXPECT_EQ(unit->Id(), kUnitId);
    EXPECT_EQ(unit->Token(), tokens->Item(2));
    EXPECT_EQ(unit->Caption(), "3");
    EXPECT_EQ(map->Arrows()->Item(1)->Id(), kArrowId);

    map->ReleaseLock();
    map->AquireLock();
    EXPECT_NE(map->Units()->Item(1), unit);
    EXPECT_EQ(map->Units()->Item(1)->Id(), kUnitId);
    EXPECT_EQ(map->UnitById(kUnitId), map->Units()->Item(1));
    EXPECT_EQ(map->ArrowById(kArrowId), map->Arrows()->Item(1));
}

TEST_F(MapLockTest, OnlyTheLastReleaseWritesTheCacheFile)
{
    map->AquireLock();
    map->AquireLock();
    map->ReleaseLock();
    EXPECT_EQ(map->LockCount(), 1);
    EXPECT_FALSE(fs::exists(map->CacheFile()));
    EXPECT_NE(map->Units(), nullptr);
    map->ReleaseLock();
    EXPECT_TRUE(fs::exists(map->CacheFile()));
    map->ReleaseLock();
    EXPECT_EQ(map->LockCount(), 0);
}

TEST_F(MapLockTest, ShorterContentLeavesNoOldBytesBehind)
{
    FillAndSwapOut();
    map->AquireLock();
    map->Units()->DeleteItem(1);
    map->Arrows()->DeleteItem(1);
    map->ReleaseLock();
    EXPECT_EQ(FileBytes(map->CacheFile()), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST_F(MapLockTest, LookupsOnAnUnlockedMapGiveNothing)
{
    FillAndSwapOut();
    EXPECT_EQ(map->UnitById(kUnitId), nullptr);
    EXPECT_EQ(map->ArrowById(kArrowId), nullptr);
    map->AquireLock();
    EXPECT_EQ(map->UnitById("missing"), nullptr);
    EXPECT_NE(map->UnitById(kUnitId), nullptr);
}

TEST_F(MapLockTest, MapDeletesItsCacheFileWhenItGoesAway)
{
    FillAndSwapOut();
    const std::string file = map->CacheFile();
    ASSERT_TRUE(fs::exists(file));
    map.reset();
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(folder.CacheFileCount(), 0);
}

TEST_F(MapLockTest, FailedCacheWriteKeepsTheUnitsInMemory)
{
    // A folder where the cache file should go makes every write fail.
    fs::create_directories(map->CacheFile());
    map->AquireLock();
    map->Units()->AddItem(MakeUnit(kUnitId, tokens->Item(1), 1, 2));
    const auto unit = map->Units()->Item(1);
    map->ReleaseLock();
    EXPECT_EQ(map->LockCount(), 0);
    EXPECT_EQ(map->Units(), nullptr);
    EXPECT_EQ(folder.CacheFileCount(), 1); // only that folder: no part file stays behind

    map->AquireLock();
    ASSERT_NE(map->Units(), nullptr);
    EXPECT_EQ(map->Units()->Item(1), unit);
}

TEST_F(MapLockTest, FailedCacheWriteAfterAnEarlierOneNeverReadsTheStaleFile)
{
    FillAndSwapOut();
    map->AquireLock();
    map->Units()->Item(1)->SetCaption("changed");
    {
        const NoRoomForFiles full;
        map->ReleaseLock();
    }
    EXPECT_FALSE(fs::exists(map->CacheFile()));
    EXPECT_EQ(folder.CacheFileCount(), 0);

    map->AquireLock();
    EXPECT_EQ(map->Units()->Item(1)->Caption(), "changed");
    map->ReleaseLock();
    map->AquireLock();
    EXPECT_EQ(map->Units()->Item(1)->Caption(), "changed");
}

TEST_F(MapLockTest, UnreadableCacheFileIsReportedAndNeverEmptiesTheMap)
{
    FillAndSwapOut();
    const auto good = FileBytes(map->CacheFile());
    const std::vector<std::vector<std::uint8_t>> damages = {
        // clang-format off
        {},                                                             // deleted from outside
        {good.begin(), good.end() - 1},                                 // cut short
        [&] { auto bytes = good; bytes[35] = 1; return bytes; }(),      // another token index
        [&] { auto bytes = good; bytes[47] = 11; return bytes; }(),     // another place, well formed
        [&] { auto bytes = good; bytes.push_back(0); return bytes; }(), // longer than written
        // clang-format on
    };
    for (std::size_t i = 0; i < damages.size(); ++i) {
        SCOPED_TRACE(i);
        if (i == 0) {
            fs::remove(map->CacheFile());
        } else {
            WriteBytes(map->CacheFile(), damages[i]);
        }
        EXPECT_THROW(map->AquireLock(), RuntimeError);
        EXPECT_EQ(map->LockCount(), 0);
        EXPECT_EQ(map->Units(), nullptr);
        // A save cannot write the map empty: it fails instead.
        COutputStream out;
        EXPECT_THROW(map->SaveTo(out), RuntimeError);
        EXPECT_EQ(map->LockCount(), 0);
    }
    WriteBytes(map->CacheFile(), good);
    map->AquireLock();
    EXPECT_EQ(map->Units()->Item(1)->Id(), kUnitId);
}

TEST_F(MapLockTest, GroupStaysOnItsMapWhenTheNewOneCannotBeRead)
{
    CMapGroup group;
    group.Constructor("G");
    group.Maps().AddItem(map);
    auto second = MakeMap("SECOND");
    group.Maps().AddItem(second);
    group.SwitchTo(map);
    group.SwitchTo(second); // the first map is swapped out
    fs::remove(map->CacheFile());

    EXPECT_THROW(group.SwitchTo(map), RuntimeError);
    EXPECT_EQ(group.ActiveMap(), second);
    EXPECT_EQ(second->LockCount(), 1);
    EXPECT_EQ(map->LockCount(), 0);
}

TEST_F(MapLockTest, ScopedLockIsGivenBackOnErrorAndNeverTakenWhenTheMapCannotBeRead)
{
    FillAndSwapOut();
    try {
        const CMapLock lock(map);
        EXPECT_EQ(map->LockCount(), 1);
        EXPECT_EQ(map->Units()->Item(1)->Id(), kUnitId);
        throw std::runtime_error("an action fails half-way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(map->LockCount(), 0);
    EXPECT_EQ(map->Units(), nullptr);

    fs::remove(map->CacheFile());
    EXPECT_THROW(CMapLock{map}, RuntimeError);
    EXPECT_EQ(map->LockCount(), 0);
}
