/*
 * Takes the map's lock on construction and releases it on destruction.
 */
#include "model/CMapLock.h"

#include "model/CMap.h"

CMapLock::CMapLock(CMap& map) : map_(map)
{
    map_.AquireLock();
}

// owner_ is declared before map_, so it is filled before map_ binds to it.
CMapLock::CMapLock(std::shared_ptr<CMap> map) : owner_(std::move(map)), map_(*owner_)
{
    map_.AquireLock();
}

CMapLock::~CMapLock()
{
    map_.ReleaseLock();
}
