#include "board/Board.h"
#include "compiler/CCompiler.h"

#include <QWidget>
