#pragma once
// The built-in game module "The Drelmark": six powers of sixteen tokens, seven neutral
// tokens and seven further tokens with three arrows.
#include "builtin/CBuiltInGame.h"

class CDrelmarkGame final : public CBuiltInGame {
public:
    CDrelmarkGame() : CBuiltInGame(Info()) {}
    // The module's constants and token table.
    static const CBuiltInGameInfo& Info();
};
