#pragma once
// The application-wide mouse pointer: while it is not the default it overrides the pointer
// of every window of the program. It keeps no state of its own (the application holds the
// one pointer), so every ScreenPointer object shows and reads the same pointer.
enum class ScreenPointerShape { Default, Wait, NoDrop, Picture };

class ScreenPointer {
public:
    // Picture shows the program's pointer picture of that number (PointerPicture).
    void Show(ScreenPointerShape shape, int pictureNumber = 0) const;
    ScreenPointerShape Shape() const;
};
