#pragma once
#include "tokens/Token.h"
#include <qimage.h>
