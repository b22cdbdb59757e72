module;
#include "gamefiles/GameFile.h"
#include <QString>
export module rules;
