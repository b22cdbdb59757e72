/*
 * Backs the whole-number drop-down of the value dialogs. Load makes the combo box and hooks Check
 * as its leave check. Offer fills the entries and Show puts a text in the field. Value and
 * Position read the selection that a passing Check leaves behind.
 */
#include "ui/CValueList.h"

#include "platform/controls/ComboBox.h"
#include "platform/windows/DialogWindow.h"
#include "tokens/CUnitCount.h"
#include "ui/TrimBlanks.h"

#include <algorithm>
#include <limits>

std::int16_t CValueList::UnitValue(const std::string& data)
{
    using Limits = std::numeric_limits<std::int16_t>;
    // Clamping in 32 bits first keeps an out-of-range count from wrapping: 40000 becomes 32767.
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(CUnitCount::Read(data), Limits::min(), Limits::max()));
}

void CValueList::Load(DialogWindow& window, const Twips::Rect& place)
{
    box_ = &window.Add<ComboBox>(place, ComboBoxStyle{.digitsOnly = true});
    window.SetLeaveCheck(*box_, [this] { return Check(); });
}

void CValueList::Offer(std::int32_t low, std::int32_t high)
{
    box_->Clear();
    for (std::int32_t value = low; value <= high; ++value) {
        box_->AddItem(std::to_string(value));
    }
}

void CValueList::Show(const std::string& text)
{
    box_->SetText(text);
}

void CValueList::SelectFirst()
{
    box_->SetListIndex(0);
}

bool CValueList::Check()
{
    const std::string text = TrimBlanks(box_->Text());
    box_->SetText(text);
    for (int index = 0; index < box_->ListCount(); ++index) {
        if (box_->List(index) == text) {
            box_->SetListIndex(index);
            return true;
        }
    }
    return false;
}

std::int16_t CValueList::Value() const
{
    // Reads the selected entry's text, so it relies on a check having selected an entry.
    return static_cast<std::int16_t>(std::stoi(box_->List(box_->ListIndex())));
}

std::int16_t CValueList::Position() const
{
    return static_cast<std::int16_t>(box_->ListIndex() + 1);
}
