#pragma once
// The built-in game module "Vornholt Pacific": Japan, the U.K. (with Australia and Brazil) and the U.S.A. (with China), and three arrows.
#include "modules/builtin/CBuiltInGameInfo.h"

class CVhpGame {
public:
    static const CBuiltInGameInfo& Info();
};
