#pragma once
#include "model/tokens/Token.h"
#include "modules/builtin/Pieces.h"
