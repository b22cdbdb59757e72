#pragma once
// The built-in game module "Kessmire": four powers of thirteen tokens, ten neutral unit
// kinds and ten further tokens with two arrows.
#include "builtin/CBuiltInGame.h"

class CKessmireGame final : public CBuiltInGame {
public:
    CKessmireGame() : CBuiltInGame(Info()) {}
    // The module's constants and token table.
    static const CBuiltInGameInfo& Info();
};
