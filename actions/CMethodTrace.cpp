#include "actions/CMethodTrace.h"

#include "core/CDebug.h"
#include "core/MMain.h"

CMethodTrace::CMethodTrace(const std::string& member, const std::string& className)
{
    if (const auto app = GetApp()) {
        trace_ = app->Trace();
    }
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
