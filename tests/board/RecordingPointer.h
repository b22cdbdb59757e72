#pragma once
// The application-wide pointer as a test sees it: every change written down, "pointer 12"
// or "icon 104", and the pointer shown now.
#include "platform/input/ScreenPointer.h"

#include <string>
#include <vector>

class RecordingPointer final : public ScreenPointer {
public:
    void SetMousePointer(int shape) override
    {
        shape_ = shape;
        changes.push_back("pointer " + std::to_string(shape));
    }
    void SetMouseIcon(int pictureNumber) override
    {
        icon_ = pictureNumber;
        changes.push_back("icon " + std::to_string(pictureNumber));
    }

    // "default", "no drop", "picture 104" or "shape <n>".
    std::string Shown() const
    {
        switch (shape_) {
        case kDefault: return "default";
        case kNoDrop: return "no drop";
        case kCustom: return "picture " + std::to_string(icon_);
        default: return "shape " + std::to_string(shape_);
        }
    }

    std::vector<std::string> changes;

private:
    int shape_ = kDefault;
    int icon_ = 0;
};
