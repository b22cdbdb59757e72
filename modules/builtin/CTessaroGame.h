#pragma once
// The built-in game module "TESSARO - Civil War Battle Game": two armies of infantry, cavalry and artillery, and five arrows; every token answers the mouse only in a region centred in its picture.
#include "modules/builtin/CBuiltInGameInfo.h"

class CTessaroGame {
public:
    static const CBuiltInGameInfo& Info();
};
