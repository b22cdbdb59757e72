#pragma once
// The application-wide mouse pointer: while it is not the default it overrides the pointer
// of every window of the program (the wait pointer of long edits, the pointers of a
// running drag). The program holds one; tests give a recording one.
class ScreenPointer {
public:
    // Pointer shapes, by the numbers the program uses.
    static constexpr int kDefault = 0;
    static constexpr int kHourglass = 11;
    static constexpr int kNoDrop = 12;
    static constexpr int kCustom = 99;

    virtual ~ScreenPointer() = default;
    virtual void SetMousePointer(int shape) = 0;
    // The program's pointer picture of that number, shown while the shape is kCustom;
    // 0 clears it.
    virtual void SetMouseIcon(int pictureNumber) = 0;
};
