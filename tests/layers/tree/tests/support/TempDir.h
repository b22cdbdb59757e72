#pragma once
#include "ui/Window.h"
#include <QDir>
