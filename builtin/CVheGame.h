#pragma once
// The built-in game module "Vornholt Europe": Germany, Russia, the U.K. and the U.S.A.,
// fifteen tokens each, and three arrows.
#include "builtin/CBuiltInGame.h"

class CVheGame final : public CBuiltInGame {
public:
    CVheGame() : CBuiltInGame(Info()) {}
    // The module's constants and token table.
    static const CBuiltInGameInfo& Info();
};
