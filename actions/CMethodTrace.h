#pragma once
// One bracket of the method trace: it enters the method when made and exits when it goes,
// so that an error in between still closes the bracket. Without a trace, or while the
// trace is off, it writes nothing and makes no text. The trace (the root's) outlives the
// bracket.
#include "core/CDebug.h"

#include <string_view>

class CMethodTrace {
public:
    CMethodTrace(CDebug* trace, std::string_view member, std::string_view className) : trace_(trace)
    {
        if (Enabled()) {
            trace_->EnterMethod(member, className);
        }
    }
    ~CMethodTrace()
    {
        if (Enabled()) {
            Exit();
        }
    }
    CMethodTrace(const CMethodTrace&) = delete;
    CMethodTrace& operator=(const CMethodTrace&) = delete;

    // True while the trace writes its lines: a text that takes work to make is made only
    // then.
    bool Enabled() const { return trace_ && trace_->Enabled(); }
    void Denote(std::string_view text) const
    {
        if (Enabled()) {
            trace_->DenoteMethod(text);
        }
    }
    // Denotes the label followed by the value, joined only while the trace writes.
    void Denote(std::string_view label, std::string_view value) const
    {
        if (Enabled()) {
            DenoteJoined(label, value);
        }
    }

private:
    void Exit() const;
    void DenoteJoined(std::string_view label, std::string_view value) const;

    CDebug* trace_;
};
