module;
#include "ui/Window.h"
#include <qwidget.h>
export module board;
