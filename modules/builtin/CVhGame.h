#pragma once
// The built-in game module "Vornholt": Russia, Germany, the U.K., Japan and the U.S.A., thirteen tokens each, and three arrows.
#include "modules/builtin/CBuiltInGameInfo.h"

class CVhGame {
public:
    static const CBuiltInGameInfo& Info();
};
