#pragma once
// A text dialog that shows nothing: it records the label and extended text it would show
// (the caption without its marker, as the real dialog shows it) and answers OK with a
// queued label and extended text, composed as the real dialog composes them, or Cancel
// when none is queued.
#include "core/FEditUnitTextDlg.h"
#include "model/CUnit.h"
#include "tokens/CExtendedTextMarker.h"

#include <deque>
#include <string>
#include <utility>
#include <vector>

class ScriptedEditUnitTextDlg final : public FEditUnitTextDlg {
public:
    using Texts = std::pair<std::string, std::string>; // the label and the extended text

    DialogResult Display(const CUnit& unit) override
    {
        shown.emplace_back(CExtendedTextMarker::Label(unit.Caption(), unit.Data()), unit.Data());
        if (answers_.empty()) {
            return DialogResult::Cancel;
        }
        const auto [label, extended] = answers_.front();
        answers_.pop_front();
        text_ = CExtendedTextMarker::Caption(label, extended);
        extended_ = extended;
        return DialogResult::Ok;
    }
    std::string Text() const override { return text_; }
    std::string Extended() const override { return extended_; }

    void QueueOk(std::string label, std::string extended)
    {
        answers_.emplace_back(std::move(label), std::move(extended));
    }
    std::vector<Texts> shown;

private:
    std::deque<Texts> answers_;
    std::string text_;
    std::string extended_;
};
