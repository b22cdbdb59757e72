#include "core/CInstallModTask.h"

#include "core/CDebug.h"
#include "core/MMain.h"
#include "platform/files/FileSystem.h"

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
    trace.EnterMethod("IShutdownTask_Execute", "CInstallModTask");
    const std::string source = SourcePath + SourceFile;
    const std::string target = InstallPath + InstallFile;
    if (FileSystem::FileExists(source)) {
        trace.DenoteMethod("Module found at " + source);
        if (!IsPlainFileName(InstallFile)) {
            trace.DenoteMethod("Not a module file name: " + InstallFile);
        } else {
            if (FileSystem::FileExists(target)) {
                trace.DenoteMethod("Old Module found at " + target);
            }
            trace.DenoteMethod("Moving Module");
            BuildDirectory(InstallPath);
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

bool CInstallModTask::BuildDirectory(const std::string& path)
{
    if (path.empty() || FileSystem::DirExists(path)) {
        return false;
    }
    // The first part is the root ("" of an absolute path) or a folder that must exist.
    const std::size_t firstSlash = path.find('/');
    std::string current = path.substr(0, firstSlash == std::string::npos ? path.size() : firstSlash) + "/";
    if (!FileSystem::DirExists(current)) {
        return false;
    }
    std::size_t start = firstSlash == std::string::npos ? path.size() : firstSlash + 1;
    while (start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        if (end > start) {
            current += path.substr(start, end - start) + "/";
            std::error_code error;
            if (!FileSystem::DirExists(current) && !std::filesystem::create_directory(current, error)) {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}
