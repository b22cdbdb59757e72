#pragma once
// What the actions need of the board window: the size of the map it shows, in map pixels,
// and its update lock, a counter that holds back redrawing while it is above 0 (lowering it
// to 0 after changes rebuilds the board once). The board implements it; tests give a fake.
#include <cstdint>

class IActionBoard {
public:
    virtual ~IActionBoard() = default;
    virtual std::int32_t MapWidth() const = 0;
    virtual std::int32_t MapHeight() const = 0;
    virtual int UpdateLock() const = 0;
    virtual void SetUpdateLock(int value) = 0;
};
