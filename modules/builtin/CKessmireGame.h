#pragma once
// The built-in game module "Kessmire": four powers of thirteen tokens, ten neutral unit kinds and ten further tokens with two arrows.
#include "modules/builtin/CBuiltInGameInfo.h"

class CKessmireGame {
public:
    static const CBuiltInGameInfo& Info();
};
