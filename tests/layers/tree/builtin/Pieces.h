#pragma once
#include "games/Game.h"
