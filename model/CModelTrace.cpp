/*
 * Writes one traced method entry, then each given line, then its exit, and writes nothing when the
 * root, its trace or tracing is absent or off.
 */
#include "model/CModelTrace.h"

#include "core/CDebug.h"
#include "core/MMain.h"

void CModelTrace::Note(const std::string& member, const std::string& className,
                       std::initializer_list<std::string> lines)
{
    const auto app = GetApp();
    const auto trace = app ? app->Trace() : nullptr;
    if (!trace || !trace->Enabled()) {
        return;
    }
    trace->EnterMethod(member, className);
    for (const std::string& line : lines) {
        trace->DenoteMethod(line);
    }
    trace->ExitMethod();
}
