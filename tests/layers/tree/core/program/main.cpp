#include "ui/MainWindow.h"
#include "modules/games/Game.h"
#include "compiler/CCompiler.h"

#include <QApplication>
