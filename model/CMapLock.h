#pragma once
// Holds one lock on a map for the length of a scope: taken in the constructor (a lock that
// fails raises there and is not held), given back in the destructor, so an error in
// between never leaves a map locked.
#include <memory>

class CMap;

class CMapLock {
public:
    explicit CMapLock(CMap& map);
    // Also keeps the map alive while the lock is held.
    explicit CMapLock(std::shared_ptr<CMap> map);
    ~CMapLock();
    CMapLock(const CMapLock&) = delete;
    CMapLock& operator=(const CMapLock&) = delete;

private:
    std::shared_ptr<CMap> owner_;
    CMap& map_;
};
