#include "ui/MainWindow.h"
#include "games/Game.h"
#include "compiler/CCompiler.h"

#include <QApplication>
