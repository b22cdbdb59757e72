#pragma once
// A value dialog that shows nothing: it records the unit and range of every Display and
// answers OK with a queued value, or Cancel when none is queued.
#include "core/FEditUnitNumDlg.h"
#include "model/CUnit.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

class ScriptedEditUnitNumDlg final : public FEditUnitNumDlg {
public:
    struct Shown {
        std::string unitId;
        std::int16_t low;
        std::int16_t high;
        bool operator==(const Shown&) const = default;
    };

    DialogResult Display(const CUnit& unit, std::int16_t low, std::int16_t high) override
    {
        shown.push_back({unit.Id(), low, high});
        if (answers_.empty()) {
            return DialogResult::Cancel;
        }
        value_ = answers_.front();
        answers_.pop_front();
        return DialogResult::Ok;
    }
    std::int16_t Value() const override { return value_; }

    void QueueOk(std::int16_t value) { answers_.push_back(value); }
    std::vector<Shown> shown;

private:
    std::deque<std::int16_t> answers_;
    std::int16_t value_ = 0;
};
