#pragma once
// The board as the actions see it: a map size and an update lock whose every new value is
// written down, so that a test sees how often the board would have been rebuilt.
#include "actions/IActionBoard.h"

#include <vector>

class FakeBoard final : public IActionBoard {
public:
    std::int32_t MapWidth() const override { return width; }
    std::int32_t MapHeight() const override { return height; }
    int UpdateLock() const override { return lock; }
    void SetUpdateLock(int value) override
    {
        lock = value;
        lockValues.push_back(value);
    }

    std::int32_t width = 800;
    std::int32_t height = 600;
    int lock = 0;
    std::vector<int> lockValues;
};
