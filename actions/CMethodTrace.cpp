#include "actions/CMethodTrace.h"

#include "core/CDebug.h"

CMethodTrace::CMethodTrace(std::shared_ptr<CDebug> trace, const std::string& member, const std::string& className)
    : trace_(std::move(trace))
{
    if (trace_) {
        trace_->EnterMethod(member, className);
    }
}

CMethodTrace::~CMethodTrace()
{
    if (!trace_) {
        return;
    }
    try {
        trace_->ExitMethod();
    } catch (...) {
        // A trace line that cannot be written must not hide the error being unwound.
    }
}

void CMethodTrace::Denote(const std::string& text) const
{
    if (trace_) {
        trace_->DenoteMethod(text);
    }
}
