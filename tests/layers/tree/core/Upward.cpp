#include "core/CVector.h"
#include "model/CMap.h"
#include "../modules/CResFileMgr.h"
#include "app/Helper.h"

#include <QFile>
#include <vector>
#include "ui/IWindow.h"
