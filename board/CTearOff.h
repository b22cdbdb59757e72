#pragma once
// Tearing part of a stack off as the drag of a new stack begins: the source keeps the rest,
// and a new stack of the torn-off count appears with its click region centred on the
// pointer. One history entry that lets the following drop's move merge into it, so that
// tearing off and placing the new stack are undone in one step.
#include <cstdint>
#include <string>

class CUnit;

class CTearOff {
public:
    // Tears count units off the stack at the press point (x, y), map pixels. Returns the
    // new unit's id, or "" when the stack holds no more than count (one must stay).
    static std::string TearOffUnits(const CUnit& unit, std::int32_t count, std::int32_t x, std::int32_t y);
};
