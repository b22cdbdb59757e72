#pragma once
// The pointer's place on the screen as a test sets it; every move the program makes is
// written down.
#include "platform/input/PointerPosition.h"

#include <vector>

class FakePointerPosition final : public PointerPosition {
public:
    ScreenPoint Get() const override { return at; }
    void Set(ScreenPoint point) override
    {
        at = point;
        setTo.push_back(point);
    }

    ScreenPoint at;
    std::vector<ScreenPoint> setTo;
};
