// The cache folder holds the state of the user's games: whichever reader creates it at
// start-up, the folder is the user's alone, and so is every file written into it.
#include "PackedFileBuilder.h"

#include "core/CZlib.h"
#include "model/ModelTestSupport.h"
#include "model/TestToken.h"
#include "modules/CResFileMgr.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The umask of most desktops, which would leave a folder 0755 and a file 0644.
class UsualUmask {
public:
    UsualUmask() : previous_(::umask(022)) {}
    ~UsualUmask() { ::umask(previous_); }
    UsualUmask(const UsualUmask&) = delete;
    UsualUmask& operator=(const UsualUmask&) = delete;

private:
    mode_t previous_;
};

unsigned ModeOf(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

TEST(CacheFolderTest, ModuleReaderFirstThenASwappedOutMapLeaveEverythingPrivate)
{
    const UsualUmask umask;
    const OwnProgramFolder program;
    const TempDir modules;
    modules.WriteFile("game.qxm", PackedFileBuilder::Module({{"module.def", "<module_def/>", true}}));

    // At start-up the module reader is the first to need the cache folder.
    CResFileMgr reader("game.qxm", modules.Path(), std::make_shared<CZlib>());
    EXPECT_EQ(ModeOf(program.CacheDir()), 0700u);
    EXPECT_EQ(ModeOf(program.CacheDir() + reader.UnpackFile("module.def")), 0600u);

    const auto tokens = TestToken::List({"INF"});
    const auto map = MakeMap("MAP", "Front");
    map->AquireLock();
    map->Units()->AddItem(MakeUnit("0123456789ABCDEF0123456789ABCDEF", tokens->Item(1), 10, 20));
    map->ReleaseLock();
    ASSERT_TRUE(map->SwappedOut());
    EXPECT_EQ(ModeOf(map->CacheFile()), 0600u);
    EXPECT_EQ(ModeOf(program.CacheDir()), 0700u);
}
