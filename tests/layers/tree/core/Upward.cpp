#include "core/CVector.h"
#include "model/CMap.h"
#include "../modules/CResFileMgr.h"
#include "program/Helper.h"

#include <QFile>
#include <vector>
