// Map locks and the map cache files: residency, the cache record, and what happens when
// the cache folder or a cache file fails.
#include "ModelTestSupport.h"
#include "RecordBytes.h"
#include "TestToken.h"
#include "core/CRecordTokens.h"
#include "model/CMapLock.h"

#include "core/COutputStream.h"
#include "platform/runtime/RuntimeError.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <functional>

#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

const std::string kUnitId = "0123456789ABCDEF0123456789ABCDEF";
const std::string kArrowId = "A0A0A0A0B1B1B1B1C2C2C2C2D3D3D3D3";

// Reads a whole file as bytes so it can be compared with a RecordBytes buffer.
std::vector<std::uint8_t> FileBytes(const std::string& path)
{
    const std::string text = TempDir::ReadFile(path);
    return {text.begin(), text.end()};
}

// While it lives no file can grow: every write of file data fails, even for root, whom
// permissions do not stop.
class NoRoomForFiles {
public:
    // Saves the file size limit and SIGXFSZ handler, then lowers only the soft limit to zero; the
    // destructor puts both back, so the limit holds just for the object's scope.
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
    // Not copyable, so only one object restores the saved limit and handler.
    NoRoomForFiles(const NoRoomForFiles&) = delete;
    NoRoomForFiles& operator=(const NoRoomForFiles&) = delete;

private:
    rlimit previous_{};
    void (*previousSignal_)(int) = SIG_DFL;
};

// Truncates first, so a shorter byte list replaces the file outright and no old bytes remain after
// it.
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
        // Units and arrows exist only under a lock, so the map is locked to be filled and released
        // to swap it out to its cache file.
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
    map->RestoreFrom(in, *tokens, CRecordTokens({{"INF", false}, {"ART", false}}));
    // Restoring leaves the map unlocked, with no units or arrows in memory until the first lock.
    EXPECT_EQ(map->LockCount(), 0);
    EXPECT_EQ(map->Units(), nullptr);
    EXPECT_EQ(map->Arrows(), nullptr);

    map->AquireLock();
    // The first lock after a restore uses what was read and touches no cache file, so the cache
    // folder has not been made yet.
    EXPECT_FALSE(fs::exists(folder.CacheDir()));
    ASSERT_EQ(map->Units()->Count(), 1);
    EXPECT_EQ(map->Units()->Item(1)->x(), 10);

    map->ReleaseLock();
    // The last release writes the cache file and drops the units from memory.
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
    // rfind from position 0 can only match at the front, so this checks that the cache file lies
    // inside the cache folder.
    EXPECT_EQ(map->CacheFile().rfind(folder.CacheDir(), 0), 0u);
    // The file path is the folder path plus 36 characters.
    EXPECT_EQ(map->CacheFile().size(), folder.CacheDir().size() + 32 + 4);
}

TEST_F(MapLockTest, EmptyMapWritesAFourByteCacheFile)
{
    map->AquireLock();
    map->ReleaseLock();
    // An empty map still writes a file: four zero bytes.
    EXPECT_EQ(FileBytes(map->CacheFile()), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST_F(MapLockTest, CacheFolderAndFilesArePrivateToTheUser)
{
    map->AquireLock();
    map->ReleaseLock();
    struct stat info {};
    ASSERT_EQ(::stat(folder.CacheDir().c_str(), &info), 0);
    // Masking with 0777 keeps only the permission bits: 0700 for the folder, 0600 for the file.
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
    // The unit read back points at the same token object in the list, not a copy.
    EXPECT_EQ(unit->Token(), tokens->Item(2));
    EXPECT_EQ(unit->Caption(), "3");
    EXPECT_EQ(map->Arrows()->Item(1)->Id(), kArrowId);

    map->ReleaseLock();
    map->AquireLock();
    // Each swap-in builds new objects with the same ids, so pointers kept from an earlier lock go
    // stale; lookups by id find the new ones.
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
    // Only the release that brings the count to zero writes the file; until then the units stay in
    // memory.
    EXPECT_EQ(map->LockCount(), 1);
    EXPECT_FALSE(fs::exists(map->CacheFile()));
    EXPECT_NE(map->Units(), nullptr);
    map->ReleaseLock();
    EXPECT_TRUE(fs::exists(map->CacheFile()));
    // A release on an unlocked map leaves the count at zero rather than taking it below.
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
    // With the unit and arrow deleted the file shrinks back to four zero bytes, keeping nothing of
    // the earlier, longer content.
    EXPECT_EQ(FileBytes(map->CacheFile()), (std::vector<std::uint8_t>{0, 0, 0, 0}));
}

TEST_F(MapLockTest, LookupsOnAnUnlockedMapGiveNothing)
{
    FillAndSwapOut();
    // Swapped out, the map finds nothing by id even though the ids are in its cache file.
    EXPECT_EQ(map->UnitById(kUnitId), nullptr);
    EXPECT_EQ(map->ArrowById(kArrowId), nullptr);
    map->AquireLock();
    EXPECT_EQ(map->UnitById("missing"), nullptr);
    EXPECT_NE(map->UnitById(kUnitId), nullptr);
}

// Whatever has been put in the cache file's place goes too, and nothing it leads to.
TEST_F(MapLockTest, MapDeletesItsCacheFileWhenItGoesAway)
{
    // A folder beside the cache folder, reached through "..", so the link row points outside the
    // cache folder.
    const std::string elsewhere = folder.CacheDir() + "../elsewhere";
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> rows = {
        {"its own file", [](const std::string&) {}},
        {"a folder with a file in it",
         [](const std::string& file) {
             fs::remove(file);
             fs::create_directory(file);
             WriteBytes(file + "/inside", {1});
         }},
        {"a link to a folder",
         [&](const std::string& file) {
             fs::remove(file);
             fs::create_directory(elsewhere);
             WriteBytes(elsewhere + "/kept", {1});
             fs::create_directory_symlink(elsewhere, file);
         }},
        {"a named pipe",
         [](const std::string& file) {
             fs::remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         }},
    };
    for (const auto& [row, replace] : rows) {
        SCOPED_TRACE(row);
        // A fresh map for each row; the reset below destroys it, and that must delete whatever
        // stands at its cache path.
        map = MakeMap("MAP", "Front");
        FillAndSwapOut();
        const std::string file = map->CacheFile();
        ASSERT_TRUE(fs::exists(file));
        replace(file);
        map.reset();
        // symlink_status looks at a link itself, so a dangling link left behind would still count
        // as existing.
        EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
        EXPECT_EQ(folder.CacheFileCount(), 0);
    }
    // Only the link was deleted; the folder it pointed to and the file in it remain.
    EXPECT_TRUE(fs::exists(elsewhere + "/kept"));
}

TEST_F(MapLockTest, FailedCacheWriteKeepsTheUnitsInMemory)
{
    // A folder where the cache file should go makes every write fail.
    fs::create_directories(map->CacheFile());
    map->AquireLock();
    map->Units()->AddItem(MakeUnit(kUnitId, tokens->Item(1), 1, 2));
    const auto unit = map->Units()->Item(1);
    map->ReleaseLock();
    // The release still completes: the count drops to zero and the units leave the map's lists.
    EXPECT_EQ(map->LockCount(), 0);
    EXPECT_EQ(map->Units(), nullptr);
    EXPECT_EQ(folder.CacheFileCount(), 1); // only that folder: no part file stays behind

    map->AquireLock();
    ASSERT_NE(map->Units(), nullptr);
    // The second lock gets back the very same unit object, kept in memory since the write failed.
    EXPECT_EQ(map->Units()->Item(1), unit);
}

TEST_F(MapLockTest, FailedCacheWriteAfterAnEarlierOneNeverReadsTheStaleFile)
{
    FillAndSwapOut();
    map->AquireLock();
    map->Units()->Item(1)->SetCaption("changed");
    {
        // Scoped so the file size limit is lifted again before the next release.
        const NoRoomForFiles full;
        map->ReleaseLock();
    }
    // The failed write also removes the older cache file, so a later lock cannot read its stale
    // caption.
    EXPECT_FALSE(fs::exists(map->CacheFile()));
    EXPECT_EQ(folder.CacheFileCount(), 0);

    map->AquireLock();
    EXPECT_EQ(map->Units()->Item(1)->Caption(), "changed");
    map->ReleaseLock();
    map->AquireLock();
    // With writes working again, a normal swap-out and swap-in keeps the changed caption.
    EXPECT_EQ(map->Units()->Item(1)->Caption(), "changed");
}

// A cache file that does not hold what the map wrote makes the map come back empty,
// whether a lock or a save reads it; the map then lives in memory and works as any other.
TEST_F(MapLockTest, DamagedCacheFileMakesTheMapComeBackEmptyWhoeverReadsIt)
{
    FillAndSwapOut();
    const auto good = FileBytes(map->CacheFile());
    // Each row spoils the good cache file of a freshly swapped-out map in the way its name gives.
    const std::vector<std::pair<const char*, std::function<void(const std::string&)>>> damages = {
        {"removed from outside", [](const std::string& file) { fs::remove(file); }},
        {"cut short",
         [&](const std::string& file) {
             WriteBytes(file, {good.begin(), good.end() - 1});
         }},
        {"another token index",
         [&](const std::string& file) {
             auto bytes = good;
             bytes[35] = 1;
             WriteBytes(file, bytes);
         }},
        {"another place, well formed",
         [&](const std::string& file) {
             auto bytes = good;
             bytes[47] = 11;
             WriteBytes(file, bytes);
         }},
        {"longer than written",
         [&](const std::string& file) {
             auto bytes = good;
             bytes.push_back(0);
             WriteBytes(file, bytes);
         }},
        // Opened, it would wait for a writer for good.
        {"a named pipe in its place",
         [](const std::string& file) {
             fs::remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         }},
        {"a link to a good copy in its place",
         [&](const std::string& file) {
             WriteBytes(file + ".copy", good);
             fs::remove(file);
             fs::create_symlink(file + ".copy", file);
         }},
        {"a folder in its place",
         [](const std::string& file) {
             fs::remove(file);
             fs::create_directory(file);
             WriteBytes(file + "/inside", {1});
         }},
    };
    // Two ways of reading a swapped-out map: taking a lock, or saving it unlocked and then
    // locking.
    const std::vector<std::pair<const char*, std::function<void(CMap&)>>> readers = {
        {"lock",
         [](CMap& damaged) {
             damaged.AquireLock();
             EXPECT_FALSE(fs::exists(fs::symlink_status(damaged.CacheFile()))); // the damaged file is gone
         }},
        {"save",
         [](CMap& damaged) {
             COutputStream out;
             damaged.SaveTo(out);
             const auto emptyMap =
                 RecordBytes().Hex("01 00").Small("Front").Small("").Text("").Hex("00 00  00 00  00 00");
             EXPECT_EQ(std::vector<std::uint8_t>(out.Bytes().begin(), out.Bytes().begin() + out.Offset()),
                       emptyMap.Bytes());
             // Saving reads the map without taking a lock.
             EXPECT_EQ(damaged.LockCount(), 0);
             // The empty map is written from memory: no cache file stands in the damaged one's place.
             EXPECT_FALSE(fs::exists(fs::symlink_status(damaged.CacheFile())));
             // Locks so that both readers leave the map in the same state for the checks that
             // follow.
             damaged.AquireLock();
         }},
    };
    for (const auto& [damage, spoil] : damages) {
        for (const auto& [reader, read] : readers) {
            SCOPED_TRACE(std::string(damage) + ", " + reader);
            map = MakeMap("MAP", "Front");
            FillAndSwapOut();
            // Each fresh map writes a file as long as good, so damage built from good's bytes fits
            // it.
            ASSERT_EQ(FileBytes(map->CacheFile()).size(), good.size());
            spoil(map->CacheFile());
            read(*map);
            // Either way the map now holds one lock, with empty unit and arrow lists.
            EXPECT_EQ(map->LockCount(), 1);
            ASSERT_NE(map->Units(), nullptr);
            EXPECT_EQ(map->Units()->Count(), 0);
            EXPECT_EQ(map->Arrows()->Count(), 0);

            // From here on the map swaps out and back as any other.
            map->Units()->AddItem(MakeUnit(kUnitId, tokens->Item(1), 5, 6));
            // This release writes a new cache file in place of whatever the damage left.
            map->ReleaseLock();
            map->AquireLock();
            ASSERT_EQ(map->Units()->Count(), 1);
            EXPECT_EQ(map->Units()->Item(1)->x(), 5);
            map->ReleaseLock();
        }
    }
}

TEST_F(MapLockTest, GroupSwitchesToAMapWhoseCacheFileIsGoneAndFindsItEmpty)
{
    CMapGroup group;
    group.Constructor("G");
    group.Maps().AddItem(map);
    auto second = MakeMap("SECOND");
    group.Maps().AddItem(second);
    // Switching to a map locks it; switching away releases it and writes its cache file.
    group.SwitchTo(map);
    map->Units()->AddItem(MakeUnit(kUnitId, tokens->Item(1), 1, 2));
    group.SwitchTo(second); // the first map is swapped out
    fs::remove(map->CacheFile());

    group.SwitchTo(map);
    EXPECT_EQ(group.ActiveMap(), map);
    EXPECT_EQ(map->LockCount(), 1);
    // With its file gone the map comes back locked and empty, and the map left behind is unlocked.
    EXPECT_EQ(map->Units()->Count(), 0);
    EXPECT_EQ(second->LockCount(), 0);
}

TEST_F(MapLockTest, ScopedLockIsGivenBackOnErrorAndTakenOnAMapWhoseCacheFileIsGone)
{
    FillAndSwapOut();
    try {
        // CMapLock holds a lock for its lifetime; the throw unwinds through its destructor.
        const CMapLock lock(map);
        EXPECT_EQ(map->LockCount(), 1);
        EXPECT_EQ(map->Units()->Item(1)->Id(), kUnitId);
        throw std::runtime_error("an action fails half-way");
    } catch (const std::runtime_error&) {
    }
    // The lock was given back during unwinding, so the map is swapped out again.
    EXPECT_EQ(map->LockCount(), 0);
    EXPECT_EQ(map->Units(), nullptr);

    fs::remove(map->CacheFile());
    {
        // The scoped lock works on a map with no cache file, giving it empty lists, and releases
        // at the block's end.
        const CMapLock lock(map);
        EXPECT_EQ(map->LockCount(), 1);
        EXPECT_EQ(map->Units()->Count(), 0);
    }
    EXPECT_EQ(map->LockCount(), 0);
}
