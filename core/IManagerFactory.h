#pragma once
// Makes the root's managers that belong to the layers above core. The root names, holds
// and releases them in its fixed order but cannot make them itself: the program, which
// sees every layer, hands the root an implementation (and so does a test).
#include <memory>

class CActionMgr;
class CDragDropMgr;
class CGameEventMgr;
class CGui;
class CImageListMgr;
class IContextMgr;
class IPersistMgr;

class IManagerFactory {
public:
    virtual ~IManagerFactory() = default;
    virtual std::shared_ptr<IPersistMgr> CreatePersistMgr() = 0;
    virtual std::shared_ptr<CImageListMgr> CreateImageListMgr() = 0;
    virtual std::shared_ptr<IContextMgr> CreateContextMgr() = 0;
    virtual std::shared_ptr<CDragDropMgr> CreateDragDropMgr() = 0;
    virtual std::shared_ptr<CActionMgr> CreateActionMgr() = 0;
    virtual std::shared_ptr<CGameEventMgr> CreateEventMgr() = 0;
    // The window holder, made last, once the game modules are loaded.
    virtual std::shared_ptr<CGui> CreateGui() = 0;
};
