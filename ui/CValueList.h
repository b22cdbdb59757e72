#pragma once
// The drop-down list of whole numbers in the numeric unit dialog and the split dialog. Only
// digits can be typed into its text field. Its check trims the blanks around the text and
// puts the trimmed text back; the text passes only when it is one of the entries exactly,
// as text ("05" is not the entry "5"), and the entry is then selected. A failing text keeps
// the focus in the list, without a message; the check runs when the focus is about to
// leave the list for anything but the Cancel button, and again when OK is pressed.
#include "platform/geometry/Twips.h"

#include <cstdint>
#include <string>

class ComboBox;
class DialogWindow;

class CValueList {
public:
    // The whole number that a unit's Data holds as the value dialogs read it: the number at
    // its start rounded half to even, 0 when it starts with none, held within 16 bits.
    static std::int16_t UnitValue(const std::string& data);

    // Makes the list on the window, in tab order, with its check.
    void Load(DialogWindow& window, const Twips::Rect& place);
    // Offers the decimal texts of low to high in rising order; none when low is above high.
    void Offer(std::int32_t low, std::int32_t high);
    // Shows the text in the text field, an entry or not.
    void Show(const std::string& text);
    void SelectFirst();
    bool Check();
    // After a check has passed: the selected entry as a number and its position from 1.
    std::int16_t Value() const;
    std::int16_t Position() const;

    ComboBox& Box() const { return *box_; }

private:
    ComboBox* box_ = nullptr;
};
