#pragma once
// The built-in game module "Zentavo Chess": the six chess pieces of each side and one arrow.
#include "modules/builtin/CBuiltInGameInfo.h"

class CChessGame {
public:
    static const CBuiltInGameInfo& Info();
};
