#pragma once
#include "modules/games/Game.h"
