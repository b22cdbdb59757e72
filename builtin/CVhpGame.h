#pragma once
// The built-in game module "Vornholt Pacific": Japan, the U.K. (with Australia and Brazil)
// and the U.S.A. (with China), and three arrows.
#include "builtin/CBuiltInGame.h"

class CVhpGame final : public CBuiltInGame {
public:
    CVhpGame() : CBuiltInGame(Info()) {}
    // The module's constants and token table.
    static const CBuiltInGameInfo& Info();
};
