#include "tokens/Token.h"
#include "gamefiles/GameFile.h"
