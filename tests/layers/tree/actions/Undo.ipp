#include "actions/Undo.h"
#include "board/Board.h"
#include <QUndoStack>
