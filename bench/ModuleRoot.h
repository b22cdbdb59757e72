#pragma once
// The root of the module benchmarks: what discovery and activation use, and no windows.
#include "actions/CActionMgr.h"
#include "core/MMain.h"
#include "gamefiles/CPersistMgr.h"
#include "games/CContextMgr.h"
#include "modules/CImageListMgr.h"
#include "support/TestRoot.h"

inline const TestRoot kModuleRoot{.persistMgr = Made<CPersistMgr>,
                                  .imageListMgr = [] { return std::make_shared<CImageListMgr>(GetApp()->Controls()); },
                                  .contextMgr = Made<CContextMgr>,
                                  .actionMgr = Made<CActionMgr>};
