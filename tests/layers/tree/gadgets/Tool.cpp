#include "core/CVector.h"
