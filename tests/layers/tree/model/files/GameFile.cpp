#include "modules/games/Game.h"
#include "modules/builtin/Pieces.h"
#include "board/Board.h"
