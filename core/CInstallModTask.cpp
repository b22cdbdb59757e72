#include "core/CInstallModTask.h"

#include "core/CDebug.h"
#include "core/CUtility.h"
#include "core/MMain.h"
#include "platform/FileSystem.h"

#include <filesystem>

namespace {

// The install name names one file of the install folder and nothing else.
bool IsPlainFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

} // namespace

void CInstallModTask::Execute()
{
    const auto app = GetApp();
    CDebug& trace = *app->Trace();
    const CUtility& utility = *app->Utility();
    trace.EnterMethod("IShutdownTask_Execute", "CInstallModTask");
    const std::string source = SourcePath + SourceFile;
    const std::string target = InstallPath + InstallFile;
    if (utility.FileExists(source)) {
        trace.DenoteMethod("Module found at " + source);
        if (!IsPlainFileName(InstallFile)) {
            trace.DenoteMethod("Not a module file name: " + InstallFile);
        } else {
            if (utility.FileExists(target)) {
                trace.DenoteMethod("Old Module found at " + target);
            }
            trace.DenoteMethod("Moving Module");
            utility.BuildDirectory(InstallPath);
            // The copy replaces the old module in one rename, never after deleting it: a
            // failure leaves the old module where it was.
            const auto bytes = FileSystem::ReadFile(source);
            if (!bytes || !FileSystem::ReplaceFile(target, *bytes)) {
                trace.DenoteMethod("Error moving Module");
            }
        }
        std::error_code ignored;
        std::filesystem::remove(source, ignored);
    }
    trace.ExitMethod();
}
