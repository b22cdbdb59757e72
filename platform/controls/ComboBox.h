#pragma once
// A drop-down list with a text field that the user can also type into. Items are counted
// from 0. It selects its whole text whenever it receives the focus. A box for whole numbers
// takes only the digits and control characters typed into it: any other typed character
// is dropped.
#include "platform/controls/DialogControl.h"

#include <string>

struct ComboBoxStyle {
    bool digitsOnly = false;
};

class ComboBox final : public DialogControl {
public:
    ComboBox(QWidget* parent, const ComboBoxStyle& style);

    // Focuses the box and selects its whole text.
    void Focus() override;
    void Clear();
    void AddItem(const std::string& text);
    int ListCount() const;
    std::string List(int index) const;
    // The selected item, -1 when none.
    int ListIndex() const;
    // Selects the item and shows it in the text field.
    void SetListIndex(int index);
    std::string Text() const;
    // Puts the text into the text field, whether or not it is an item of the list.
    void SetText(const std::string& text);
    void SelectAll();
};
