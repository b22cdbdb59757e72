#include "games/Game.h"
#include "builtin/Pieces.h"
#include "board/Board.h"
