/*
 * Derives every folder from GetAppPath, which reads the environment and the executable's location
 * again on each call. Cache files are written only once the cache folder has been prepared as
 * private.
 */
#include "core/CProgramFolders.h"

#include "core/CCacheClaim.h"
#include "platform/files/FileSystem.h"

#include <cstdlib>
#include <filesystem>

namespace {

constexpr unsigned kCacheDirMode = 0700;
constexpr unsigned kCacheFileMode = 0600;

std::string ExecutableDir()
{
    std::error_code error;
    // Reads the Linux link to the running executable. An error gives "", and GetAppPath then falls
    // through to the data folder.
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

std::string DataHome()
{
    // A relative XDG_DATA_HOME is ignored in favour of HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.local/share";
}

} // namespace

std::string CProgramFolders::GetAppPath()
{
    if (const char* home = std::getenv("KORVEL_HOME"); home != nullptr && *home != '\0') {
        return FileSystem::WithSlash(home);
    }
    if (const std::string exeDir = ExecutableDir(); !exeDir.empty() && FileSystem::IsWritableDir(exeDir)) {
        return FileSystem::WithSlash(exeDir);
    }
    return FileSystem::WithSlash(DataHome() + "/korvel");
}

std::string CProgramFolders::GetModuleDir()
{
    return GetAppPath() + "modules/";
}
std::string CProgramFolders::GetUserModuleDir()
{
    return GetAppPath() + "usermods/";
}
std::string CProgramFolders::GetCacheDir()
{
    return GetAppPath() + "cache/";
}

PrivateFolder CProgramFolders::PrepareCacheDir(std::error_code* error)
{
    return FileSystem::PreparePrivateFolder(GetCacheDir(), kCacheDirMode, error);
}

bool CProgramFolders::BuildCacheDir()
{
    return PrepareCacheDir() == PrivateFolder::Ready;
}

bool CProgramFolders::WriteCacheFile(const std::string& path, std::span<const std::byte> bytes)
{
    // The steps short-circuit in order: no claim is listed unless the folder is ready, and nothing
    // is written unless the claim was listed.
    return BuildCacheDir() && CCacheClaim::List(path) &&
           FileSystem::ReplaceFile(path, bytes, {.Durable = false, .Mode = kCacheFileMode});
}

void CProgramFolders::RemoveCacheFile(const std::string& path)
{
    std::error_code ignored;
    // remove_all removes a link itself, not its target. Errors are ignored, including a missing
    // path.
    std::filesystem::remove_all(path, ignored);
}
