#pragma once
// The built-in game module "Vornholt Europe": Germany, Russia, the U.K. and the U.S.A., fifteen tokens each, and three arrows.
#include "modules/builtin/CBuiltInGameInfo.h"

class CVheGame {
public:
    static const CBuiltInGameInfo& Info();
};
