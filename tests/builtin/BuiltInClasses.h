/*
 * Pairs each of the seven built-in module classes with its name and its Info function, so tests
 * can loop over kBuiltInClasses and label failures by class name.
 */
#pragma once
// The seven built-in module classes by name, for tables that cover them all.
#include "builtin/CChessGame.h"
#include "builtin/CDrelmarkGame.h"
#include "builtin/CKessmireGame.h"
#include "builtin/CTessaroGame.h"
#include "builtin/CVhGame.h"
#include "builtin/CVheGame.h"
#include "builtin/CVhpGame.h"

#include <array>

struct BuiltInClass {
    const char* Name;
    const CBuiltInGameInfo& (*Info)();
};

inline constexpr std::array<BuiltInClass, 7> kBuiltInClasses{{
    {"CVheGame", &CVheGame::Info},
    {"CVhpGame", &CVhpGame::Info},
    {"CVhGame", &CVhGame::Info},
    {"CChessGame", &CChessGame::Info},
    {"CKessmireGame", &CKessmireGame::Info},
    {"CDrelmarkGame", &CDrelmarkGame::Info},
    {"CTessaroGame", &CTessaroGame::Info},
}};
