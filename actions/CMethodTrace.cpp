#include "actions/CMethodTrace.h"

#include <string>

void CMethodTrace::Exit() const
{
    try {
        trace_->ExitMethod();
    } catch (...) {
        // A trace line that cannot be written must not hide the error being unwound.
    }
}

void CMethodTrace::DenoteJoined(std::string_view label, std::string_view value) const
{
    trace_->DenoteMethod(std::string(label).append(value));
}
