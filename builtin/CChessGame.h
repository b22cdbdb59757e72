#pragma once
// The built-in game module "Zentavo Chess": the six chess pieces of each side and one arrow.
#include "builtin/CBuiltInGame.h"

class CChessGame final : public CBuiltInGame {
public:
    CChessGame() : CBuiltInGame(Info()) {}
    // The module's constants and token table.
    static const CBuiltInGameInfo& Info();
};
