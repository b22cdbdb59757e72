#include "games/Game.h"
#include <vector>
