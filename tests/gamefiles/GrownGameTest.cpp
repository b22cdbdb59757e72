// A game grows only as far as a game file keeps it: what the edits let through saves, and the
// file opens again as it was saved; the edit that would pass a limit is refused, naming it,
// before it changes anything. A save writes no cache file for a map it does not show.
#include "PersistFixture.h"

#include "actions/CActionMgr.h"
#include "actions/CActionNewMap.h"
#include "core/CGameLimits.h"
#include "core/CProgramFolders.h"
#include "core/CRecordTokens.h"
#include "core/CStartingGameCheck.h"
#include "core/CZlib.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CMapLock.h"
#include "model/CUnit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

const std::string kModuleId = "qxm_test_v1";

class GrownGameTest : public testing::Test, public PersistFixture {
protected:
    GrownGameTest() { MakeCurrent(kModuleId); }

    // A game of one group of that many maps, the last one shown and holding that many units.
    std::shared_ptr<CGame> GameOf(int maps, int units) const
    {
        auto game = std::make_shared<CGame>();
        game->Constructor("0123456789ABCDEF0123456789ABCDEF");
        auto group = std::make_shared<CMapGroup>();
        group->Constructor("GROUP");
        for (int i = 1; i <= maps; ++i) {
            auto map = std::make_shared<CMap>();
            map->Constructor("MAP" + std::to_string(i), group->Id());
            map->SetName("Turn " + std::to_string(i));
            group->Maps().AddItem(std::move(map));
        }
        game->MapGroups().AddItem(group);
        game->SwitchTo(group);
        const auto token = GetApp()->Context()->Tokens()->Item(1);
        const auto shown = group->ActiveMap()->Units();
        for (int i = 1; i <= units; ++i) {
            auto unit = std::make_shared<CUnit>();
            unit->Constructor("UNIT" + std::to_string(i), token);
            unit->SetX(i);
            shown->AddItem(std::move(unit));
        }
        return game;
    }

    static void AddMap(const std::string& name)
    {
        auto action = std::make_shared<CActionNewMap>();
        action->Name = name;
        GetApp()->ActionMgr()->Execute(action);
    }

    static int CacheFiles()
    {
        const std::string cache = CProgramFolders::GetCacheDir();
        int count = 0;
        if (!fs::exists(cache)) {
            return 0;
        }
        for (const auto& entry : fs::directory_iterator(cache)) {
            count += entry.path().extension() == ".tmp" ? 1 : 0;
        }
        return count;
    }
};

} // namespace

TEST_F(GrownGameTest, AMapOfTheMostUnitsTakesAddMapSavesAndOpensAsSaved)
{
    const auto game = GameOf(1, static_cast<int>(CGameLimits::kMaxCount));
    const std::string path = MakeCurrentGame(game, "Most units");
    constexpr int kAdded = 16;
    for (int i = 1; i <= kAdded; ++i) {
        AddMap("Turn " + std::to_string(i + 1));
    }
    ASSERT_EQ(game->GetMapCount(), kAdded + 1);

    ASSERT_TRUE(Persist().SaveCurrentGame()) << (messages->Shown().empty() ? "" : messages->Shown().back().text);
    const auto opened = Persist().FileToGame(path);
    ASSERT_NE(opened, nullptr) << Persist().FailureReason();
    const auto& maps = opened->ActiveMapGroup()->Maps();
    ASSERT_EQ(maps.Count(), kAdded + 1);
    for (int i = 1; i <= maps.Count(); ++i) {
        const CMapLock lock(maps.Item(i));
        ASSERT_EQ(maps.Item(i)->Units()->Count(), CGameLimits::kMaxCount) << "map " << i;
        EXPECT_EQ(maps.Item(i)->Units()->Item(CGameLimits::kMaxCount)->x(), CGameLimits::kMaxCount);
        EXPECT_EQ(maps.Item(i)->Name(), "Turn " + std::to_string(i));
    }
}

TEST_F(GrownGameTest, AGroupOfTheMostMapsSavesWithoutACacheFile)
{
    const auto game = GameOf(static_cast<int>(CGameLimits::kMaxMaps), 0);
    const std::string path = MakeCurrentGame(game, "Most maps");
    ASSERT_TRUE(Persist().SaveCurrentGame());
    EXPECT_EQ(CacheFiles(), 0);
    const auto opened = Persist().FileToGame(path);
    ASSERT_NE(opened, nullptr) << Persist().FailureReason();
    EXPECT_EQ(opened->GetMapCount(), CGameLimits::kMaxMaps);
    EXPECT_EQ(CacheFiles(), 0);
}

TEST_F(GrownGameTest, AnOpenKeepsTheMapsItDoesNotShowInTheirCacheFiles)
{
    const auto game = GameOf(3, 5);
    const std::string path = MakeCurrentGame(game, "Three maps");
    AddMap("Turn 4");
    AddMap("Turn 5");
    ASSERT_TRUE(Persist().SaveCurrentGame());
    const int before = CacheFiles();

    const auto opened = Persist().FileToGame(path);
    ASSERT_NE(opened, nullptr) << Persist().FailureReason();
    const auto& maps = opened->ActiveMapGroup()->Maps();
    ASSERT_EQ(maps.Count(), 5);
    // The empty maps keep nothing; the two that hold units and are not shown went to their
    // cache files.
    EXPECT_FALSE(maps.Item(1)->SwappedOut());
    EXPECT_TRUE(maps.Item(3)->SwappedOut());
    EXPECT_TRUE(maps.Item(4)->SwappedOut());
    EXPECT_EQ(maps.Item(5)->LockCount(), 1);
    EXPECT_EQ(CacheFiles(), before + 2);
    for (const int shown : {3, 4, 5}) {
        const CMapLock lock(maps.Item(shown));
        EXPECT_EQ(maps.Item(shown)->Units()->Count(), 5);
    }
}

// The compiler and the module reader check a starting game by the walk an open makes: every
// game the program saves, up to the most maps a game holds, starts a module.
TEST_F(GrownGameTest, AGameTheProgramSavedStartsAModule)
{
    struct Row {
        const char* what;
        int maps;
        int units;
    };
    for (const Row& row : {Row{"turns of a few pieces, two added", 3, 5},
                           Row{"a group of the most maps", static_cast<int>(CGameLimits::kMaxMaps) - 2, 1}}) {
        SCOPED_TRACE(row.what);
        const auto game = GameOf(row.maps, row.units);
        const std::string path = MakeCurrentGame(game, "Start");
        game->ActiveMapGroup()->ActiveMap()->SetText(std::string(5000, '\x80'));
        AddMap("Added 1");
        AddMap("Added 2");
        ASSERT_TRUE(Persist().SaveCurrentGame());
        const std::string file = TempDir::ReadFile(path);
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(file.data());
        const auto fault = CStartingGameCheck::Check({bytes, file.size()}, "start.qxf", kModuleId,
                                                     CRecordTokens({{"INF", false}}), CZlib());
        EXPECT_EQ(fault ? fault->Text() : "", "");
    }
}
