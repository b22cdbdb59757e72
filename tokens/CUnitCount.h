#pragma once
// The whole number that a quantity or numeric unit keeps in its Data, the caption that shows
// it, and the edits that change it. Data comes from game files, so any text is read: its
// leading number rounded half to even, 0 when it starts with none; sums stay within 32 bits.
#include <cstdint>
#include <memory>
#include <string>

class CActionEditUnit;
class CTokenSteps;
class CUnit;
class IGameContext;

class CUnitCount {
public:
    // The largest count or value that the menus and dialogs offer.
    static constexpr std::int32_t kMaximum = 200;

    static std::int32_t Read(const std::string& data);
    // The module's multiplier prefix ("x" without a module), then the text.
    static std::string Caption(const IGameContext* module, const std::string& data);
    // value + amount, held at the ends of the 32-bit range instead of overflowing.
    static std::int32_t Add(std::int32_t value, std::int32_t amount);

    // An edit that gives the unit the count, its caption to match, and the moved mark.
    static std::shared_ptr<CActionEditUnit> SetAction(const CTokenSteps& steps, const std::string& unitId,
                                                      std::int32_t count, bool moved);
    // Adds the amount to the unit's count (a negative amount takes away); the moved mark
    // stays.
    static void AddTo(const CTokenSteps& steps, const CUnit& unit, std::int32_t amount);
    // Asks the value dialog for a count from low to the maximum and gives it to the unit;
    // a cancelled dialog changes nothing.
    static void Edit(const CTokenSteps& steps, const CUnit& unit, std::int16_t low);
    // Runs the popup menu choice that both counted kinds offer: "EDIT" (a count from low
    // up), "ADD_1", "SUB_1" or "DELETE". False for any other choice, left to the caller.
    static bool RunMenuChoice(const CTokenSteps& steps, const std::shared_ptr<CUnit>& unit, const std::string& chosen,
                              std::int16_t low);
};
