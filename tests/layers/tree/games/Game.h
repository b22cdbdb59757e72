#pragma once
#include "tokens/Token.h"
#include "builtin/Pieces.h"
