#pragma once
// Where the mouse pointer is on the screen, in pixels, and moving it there. The windows use
// the Qt implementation; tests give a fake.
struct ScreenPoint {
    int x = 0;
    int y = 0;
};

class PointerPosition {
public:
    virtual ~PointerPosition() = default;
    virtual ScreenPoint Get() const = 0;
    virtual void Set(ScreenPoint point) = 0;
};
