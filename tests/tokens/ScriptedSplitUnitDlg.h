#pragma once
// A split dialog that shows nothing: it records the unit of every Display and answers OK
// with a queued amount, or Cancel when none is queued.
#include "core/FSplitUnitDlg.h"
#include "model/CUnit.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class ScriptedSplitUnitDlg final : public FSplitUnitDlg {
public:
    DialogResult Display(const CUnit& unit) override
    {
        shownUnitIds.push_back(unit.Id());
        if (answers_.empty()) {
            return DialogResult::Cancel;
        }
        value_ = answers_.front();
        answers_.pop_front();
        return DialogResult::Ok;
    }
    std::int16_t Value() const override { return value_; }

    void QueueOk(std::int16_t amount) { answers_.push_back(amount); }
    std::vector<std::string> shownUnitIds;

private:
    std::deque<std::int16_t> answers_;
    std::int16_t value_ = 0;
};
