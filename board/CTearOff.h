#pragma once
// Tearing part of a stack off as the drag of a new stack begins: the source keeps the rest,
// and a new stack of the torn-off count appears with its click region centred on the
// pointer. One history entry that lets the following drop's move merge into it, so that
// tearing off and placing the new stack are undone in one step.
#include <cstdint>
#include <string>

class CUnit;
class KeyboardState;

class CTearOff {
public:
    // Tears count units off the stack at the press point (x, y), map pixels. Returns the
    // new unit's id, or "" when the stack holds no more than count (one must stay).
    static std::string TearOffUnits(const CUnit& unit, std::int32_t count, std::int32_t x, std::int32_t y);
    // The count a press tears off: the digit key held down now, 1 to 9, 10 for the 0 key, 0
    // when none. Main row and keypad count alike; with several held, the smallest of 1 to 9
    // wins, and any of them wins over 0.
    static int GetPressedNumeric(const KeyboardState& keyboard);
};
