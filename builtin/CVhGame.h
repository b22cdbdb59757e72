#pragma once
// The built-in game module "Vornholt": Russia, Germany, the U.K., Japan and the U.S.A.,
// thirteen tokens each, and three arrows.
#include "builtin/CBuiltInGame.h"

class CVhGame final : public CBuiltInGame {
public:
    CVhGame() : CBuiltInGame(Info()) {}
    // The module's constants and token table.
    static const CBuiltInGameInfo& Info();
};
