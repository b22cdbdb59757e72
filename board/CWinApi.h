#pragma once
// The window helpers the board needs beyond its widgets: scrolling a window by a line or a
// page, and which digit key is held down (tearing units off a stack). It keeps no state of
// its own.
#include <memory>

class KeyboardState;
class Scroller;

class CWinApi {
public:
    explicit CWinApi(std::shared_ptr<const KeyboardState> keyboard);

    void WndScrollDown(Scroller& window) const;
    void WndScrollDownLarge(Scroller& window) const;
    void WndScrollUp(Scroller& window) const;
    void WndScrollUpLarge(Scroller& window) const;
    void WndScrollLeft(Scroller& window) const;
    void WndScrollLeftLarge(Scroller& window) const;
    void WndScrollRight(Scroller& window) const;
    void WndScrollRightLarge(Scroller& window) const;

    // The digit key held down now: 1 to 9, 10 for the 0 key, 0 when none. Main row and
    // keypad count alike; with several held, the smallest of 1 to 9 wins, and any of them
    // wins over 0.
    int GetPressedNumeric() const;

private:
    std::shared_ptr<const KeyboardState> keyboard_;
};
