#pragma once
#include "model/CMap.h"
#include "ui/Window.h"
#include <QPointF>
