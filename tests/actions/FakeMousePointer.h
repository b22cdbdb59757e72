#pragma once
// The application-wide pointer as the actions see it: every change written down as "wait"
// or "default".
#include "platform/input/ScreenPointer.h"

#include <string>
#include <vector>

class FakeMousePointer final : public ScreenPointer {
public:
    void SetMousePointer(int shape) override
    {
        shown.push_back(shape == kHourglass ? "wait" : shape == kDefault ? "default" : std::to_string(shape));
    }
    void SetMouseIcon(int) override {}

    std::vector<std::string> shown;
};
