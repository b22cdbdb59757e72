#pragma once
// The built-in game module "The Drelmark": six powers of sixteen tokens, seven neutral tokens and seven further tokens with three arrows.
#include "modules/builtin/CBuiltInGameInfo.h"

class CDrelmarkGame {
public:
    static const CBuiltInGameInfo& Info();
};
