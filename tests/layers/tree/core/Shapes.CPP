#include "model/CMap.h"
#include "board/Board.h"
#include <QtGui/QImage>
