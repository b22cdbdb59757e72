/*
 * Pairs each built-in game class's name with a pointer to its static Info function, so a table
 * test can loop over kBuiltInClasses and name the class that fails.
 */
#pragma once
// The seven built-in module classes by name, for tables that cover them all.
#include "modules/builtin/CChessGame.h"
#include "modules/builtin/CDrelmarkGame.h"
#include "modules/builtin/CKessmireGame.h"
#include "modules/builtin/CTessaroGame.h"
#include "modules/builtin/CVhGame.h"
#include "modules/builtin/CVheGame.h"
#include "modules/builtin/CVhpGame.h"

#include <array>

struct BuiltInClass {
    const char* Name;
    const CBuiltInGameInfo& (*Info)();
};

// With fewer than 7 entries, the rest would be null names and null function pointers.
inline constexpr std::array<BuiltInClass, 7> kBuiltInClasses{{
    {"CVheGame", &CVheGame::Info},
    {"CVhpGame", &CVhpGame::Info},
    {"CVhGame", &CVhGame::Info},
    {"CChessGame", &CChessGame::Info},
    {"CKessmireGame", &CKessmireGame::Info},
    {"CDrelmarkGame", &CDrelmarkGame::Info},
    {"CTessaroGame", &CTessaroGame::Info},
}};
