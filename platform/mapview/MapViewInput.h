#pragma once
// What a map view reports of the keyboard and the mouse, in the program's terms: key codes
// are Windows virtual-key codes, buttons 1 left, 2 right and 4 middle, modifier states the
// sum of 1 Shift, 2 Ctrl and 4 Alt, positions pixels of the view. The view catches what a
// handler throws, but a handler is expected to report its own failures.
class MapViewInput {
public:
    virtual ~MapViewInput() = default;
    // Setting the code to 0 consumes the key.
    virtual void KeyDown(int& keyCode, int shift) = 0;
    virtual void MouseDown(int button, int shift, double x, double y) = 0;
    virtual void MouseMove(int button, int shift, double x, double y) = 0;
    virtual void MouseUp(int button, int shift, double x, double y) = 0;
};
