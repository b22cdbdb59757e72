#pragma once
#include "actions/CAction.h"
#include "model/CMap.h"
#include "gamefiles/GameFile.h"
