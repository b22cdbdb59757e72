#pragma once
// The application-wide mouse pointer: one shape over every window of the program until it
// is set again.
class ScreenPointer {
public:
    enum class Shape { Default, Wait };

    static void Set(Shape shape);
    static Shape Current();
};
