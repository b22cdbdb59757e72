#pragma once
#include "actions/CAction.h"
#include "model/CMap.h"
#include "model/files/GameFile.h"
