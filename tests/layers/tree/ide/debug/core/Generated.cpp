#include "ui/Window.h"
#include <QDir>
