/*
 * Supplies only the managers that module discovery and activation need; the drag-drop and event
 * managers and the GUI are null, so no windows are made.
 */
#pragma once
// The managers of the root for the module benchmarks: what discovery and activation use,
// and no windows.
#include "actions/CActionMgr.h"
#include "core/IManagerFactory.h"
#include "core/MMain.h"
#include "gamefiles/CPersistMgr.h"
#include "games/CContextMgr.h"
#include "modules/CImageListMgr.h"

#include <memory>

class ModuleManagers final : public IManagerFactory {
public:
    std::shared_ptr<IPersistMgr> CreatePersistMgr() override { return std::make_shared<CPersistMgr>(); }
    std::shared_ptr<CImageListMgr> CreateImageListMgr() override
    {
        // Takes the app's Controls, so GetApp() must already return the app when the factory makes
        // this manager.
        return std::make_shared<CImageListMgr>(GetApp()->Controls());
    }
    std::shared_ptr<IContextMgr> CreateContextMgr() override { return std::make_shared<CContextMgr>(); }
    std::shared_ptr<CDragDropMgr> CreateDragDropMgr() override { return nullptr; }
    std::shared_ptr<CActionMgr> CreateActionMgr() override { return std::make_shared<CActionMgr>(); }
    std::shared_ptr<CGameEventMgr> CreateEventMgr() override { return nullptr; }
    std::shared_ptr<CGui> CreateGui() override { return nullptr; }
};
