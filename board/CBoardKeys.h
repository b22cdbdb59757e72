#pragma once
// The board's keys: every key is consumed, none reaches the widget's own handling. The
// arrow keys scroll the document area by a line, with Ctrl alone by a page, and with any
// other modifier not at all; Page Up and Page Down scroll a page up and down, Home and End
// a page left and right, whatever the modifiers.
class Scroller;

class CBoardKeys {
public:
    // keyCode is a Windows virtual-key code, shift the sum of 1 Shift, 2 Ctrl and 4 Alt.
    static void KeyDown(int& keyCode, int shift, Scroller& area);
};
