#pragma once
// Small builders for the model's tests, and a program folder of the test's own so that
// the map cache folder starts out missing.
#include "core/CVector.h"
#include "model/CArrow.h"
#include "model/CGame.h"
#include "model/CMap.h"
#include "model/CMapGroup.h"
#include "model/CUnit.h"
#include "model/IToken.h"
#include "support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

// An id of 32 characters, the width the game's own ids have: the number with zeros in front.
inline std::string NumberedId(int number)
{
    const std::string digits = std::to_string(number);
    return std::string(32 - digits.size(), '0') + digits;
}

inline std::shared_ptr<CUnit> MakeUnit(const std::string& id, std::shared_ptr<IToken> token, std::int32_t x,
                                       std::int32_t y, const std::string& caption = "", const std::string& data = "",
                                       bool moved = false)
{
    auto unit = std::make_shared<CUnit>();
    unit->Constructor(id, std::move(token));
    unit->SetX(x);
    unit->SetY(y);
    unit->SetCaption(caption);
    unit->SetData(data);
    unit->SetHasMoved(moved);
    return unit;
}

inline std::shared_ptr<CArrow> MakeArrow(const std::string& id, std::int32_t headX, std::int32_t headY,
                                         std::int32_t tailX, std::int32_t tailY, std::int32_t color)
{
    auto arrow = std::make_shared<CArrow>();
    arrow->Constructor(id);
    arrow->SetHeadX(headX);
    arrow->SetHeadY(headY);
    arrow->SetTailX(tailX);
    arrow->SetTailY(tailY);
    arrow->SetColor(color);
    return arrow;
}

inline std::shared_ptr<CMap> MakeMap(const std::string& id, const std::string& name = "")
{
    auto map = std::make_shared<CMap>();
    map->Constructor(id, "GROUP");
    map->SetName(name);
    return map;
}

// A game of the given groups, each with its maps named "<group>.<map>", each group switched
// to its last map and the game to its last group, as a module builds one.
inline std::shared_ptr<CGame> MakeGame(int groups, int mapsPerGroup)
{
    auto game = std::make_shared<CGame>();
    game->Constructor("GAME");
    for (int g = 1; g <= groups; ++g) {
        auto group = std::make_shared<CMapGroup>();
        group->Constructor("G" + std::to_string(g));
        for (int m = 1; m <= mapsPerGroup; ++m) {
            group->Maps().AddItem(MakeMap("M" + std::to_string(g) + "." + std::to_string(m),
                                          std::to_string(g) + "." + std::to_string(m)));
        }
        game->MapGroups().AddItem(group);
        if (mapsPerGroup > 0) {
            group->SwitchTo(group->Maps().Item(mapsPerGroup));
        }
    }
    if (groups > 0) {
        game->SwitchTo(game->MapGroups().Item(groups));
    }
    return game;
}

// Points the program folder (and with it the cache folder) at a fresh folder for the
// length of a test.
class OwnProgramFolder {
public:
    OwnProgramFolder()
    {
        if (const char* home = std::getenv("KORVEL_HOME")) {
            previous_ = home;
        }
        ::setenv("KORVEL_HOME", folder_.Path().c_str(), 1);
    }
    ~OwnProgramFolder() { ::setenv("KORVEL_HOME", previous_.c_str(), 1); }
    OwnProgramFolder(const OwnProgramFolder&) = delete;
    OwnProgramFolder& operator=(const OwnProgramFolder&) = delete;

    std::string CacheDir() const { return folder_.Path() + "cache/"; }
    // The number of files in the cache folder.
    int CacheFileCount() const
    {
        std::error_code error;
        int count = 0;
        for (auto it = std::filesystem::directory_iterator(CacheDir(), error);
             !error && it != std::filesystem::directory_iterator(); ++it) {
            ++count;
        }
        return count;
    }

private:
    TempDir folder_;
    std::string previous_;
};
