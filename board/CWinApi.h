#pragma once
// The window helpers the board and the dialogs need beyond their widgets: which digit key
// is held down (tearing units off a stack).
#include <memory>

class KeyboardState;

class CWinApi {
public:
    explicit CWinApi(std::shared_ptr<const KeyboardState> keyboard);

    // The digit key held down now: 1 to 9, 10 for the 0 key, 0 when none. Main row and
    // keypad count alike; with several held, the smallest of 1 to 9 wins, and any of them
    // wins over 0.
    int GetPressedNumeric() const;

private:
    std::shared_ptr<const KeyboardState> keyboard_;
};
