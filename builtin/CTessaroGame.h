#pragma once
// The built-in game module "TESSARO - Civil War Battle Game": two armies of infantry,
// cavalry and artillery, and five arrows; every token answers the mouse only in a region
// centred in its picture.
#include "builtin/CBuiltInGame.h"

class CTessaroGame final : public CBuiltInGame {
public:
    CTessaroGame() : CBuiltInGame(Info()) {}
    // The module's constants and token table.
    static const CBuiltInGameInfo& Info();
};
