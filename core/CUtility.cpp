/*
 * Finds the program's folders from environment variables and the executable's location, and builds
 * the module, user-module and cache folders on GetAppPath, so each call reflects the environment
 * at that moment. A cache write first readies the private cache folder, then hands the path to
 * CCacheClaim::List, and only then replaces the file. Folder creation, listing and path splitting
 * work on "/"-separated strings as given, without normalising them. GetTimestamp keeps state
 * between calls, so one continuous timeline needs one CUtility instance.
 */
#include "core/CUtility.h"

#include "core/CCacheClaim.h"
#include "platform/CustomResource.h"
#include "platform/FileSystem.h"
#include "platform/Guid.h"
#include "platform/TextCodec.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr unsigned kCacheDirMode = 0700;
constexpr unsigned kCacheFileMode = 0600;

std::string ExecutableDir()
{
    std::error_code error;
    // Reading /proc/self/exe gives the running executable's path; any error yields "", which makes
    // GetAppPath fall through to the data folder.
    const fs::path exe = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : exe.parent_path().string();
}

std::string DataHome()
{
    // XDG_DATA_HOME counts only when it is absolute, as the XDG base directory rules require; an
    // empty or relative value falls back to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        return xdg;
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : "") + "/.local/share";
}

} // namespace

CUtility::CUtility(std::shared_ptr<const MonotonicClock> clock) : clock_(std::move(clock))
{
}

std::string CUtility::GetAppPath() const
{
    // Any non-empty KORVEL_HOME wins outright; it is not checked to exist or be writable.
    if (const char* home = std::getenv("KORVEL_HOME"); home != nullptr && *home != '\0') {
        return FileSystem::WithSlash(home);
    }
    // Writability matters because the cache and module folders are built beneath the app path.
    if (const std::string exeDir = ExecutableDir(); !exeDir.empty() && FileSystem::IsWritableDir(exeDir)) {
        return FileSystem::WithSlash(exeDir);
    }
    return FileSystem::WithSlash(DataHome() + "/korvel");
}

std::string CUtility::GetCurrentPath() const
{
    std::error_code error;
    return FileSystem::WithSlash(fs::current_path(error).string());
}

std::string CUtility::GetModuleDir() const
{
    return GetAppPath() + "modules/";
}
std::string CUtility::GetUserModuleDir() const
{
    return GetAppPath() + "usermods/";
}
std::string CUtility::GetCacheDir() const
{
    return GetAppPath() + "cache/";
}
PrivateFolder CUtility::PrepareCacheDir(std::error_code* error) const
{
    return FileSystem::PreparePrivateFolder(GetCacheDir(), kCacheDirMode, error);
}

bool CUtility::BuildCacheDir() const
{
    // Every PrivateFolder result other than Ready counts as false, and no error code is passed
    // back.
    return PrepareCacheDir() == PrivateFolder::Ready;
}

bool CUtility::WriteCacheFile(const std::string& path, std::span<const std::byte> bytes) const
{
    // The order is the rule: the folder must be ready before the claim, and the file is replaced
    // only once CCacheClaim::List accepts the path.
    return BuildCacheDir() && CCacheClaim::List(path) &&
           FileSystem::ReplaceFile(path, bytes, {.Durable = false, .Mode = kCacheFileMode});
}

std::string CUtility::GetTempDir() const
{
    return FileSystem::TempDir();
}
std::string CUtility::GetWindowsDir() const
{
    return "";
}

std::string CUtility::GenerateId() const
{
    return Guid::NewHex();
}

std::string CUtility::CreateTempFile() const
{
    return CreateTempFile(GetTempDir());
}

std::string CUtility::CreateTempFile(const std::string& folder) const
{
    return FileSystem::CreateTempFile(folder, "QX");
}

bool CUtility::ResDataToFile(const std::string& path, int first, int count) const
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // With first 101 and count 3, resources 101, 102 and 103 are written; the loop stops early
    // when the stream fails, and a missing resource leaves the truncated file holding only the
    // earlier ones.
    for (int number = first; out && number < first + count; ++number) {
        const auto bytes = CustomResource::Read(number);
        if (!bytes) {
            return false;
        }
        out.write(bytes->data(), static_cast<std::streamsize>(bytes->size()));
    }
    return static_cast<bool>(out);
}

bool CUtility::FileExists(const std::string& path) const
{
    std::error_code error;
    // The error_code overload turns permission errors into "not there" instead of exceptions.
    return !path.empty() && fs::is_regular_file(path, error);
}

bool CUtility::DirExists(const std::string& path) const
{
    std::error_code error;
    return !path.empty() && fs::is_directory(path, error);
}

bool CUtility::BuildDirectory(const std::string& path) const
{
    if (path.empty() || DirExists(path)) {
        return false;
    }
    // The first part is the root ("" of an absolute path) or a folder that must exist.
    std::string current;
    std::size_t start = 0;
    const std::size_t firstSlash = path.find('/');
    // For "/a/b" the root part is "" so current is "/", and "/a/" then "/a/b/" are made; for "x/y"
    // only "y" is created, inside an existing "x"; a single name without "/" always fails here.
    current = path.substr(0, firstSlash == std::string::npos ? path.size() : firstSlash) + "/";
    if (!DirExists(current)) {
        return false;
    }
    start = firstSlash == std::string::npos ? path.size() : firstSlash + 1;
    while (start < path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::size_t end = slash == std::string::npos ? path.size() : slash;
        // Empty parts from "//" or a trailing "/" are skipped.
        if (end > start) {
            current += path.substr(start, end - start) + "/";
            std::error_code error;
            if (!DirExists(current) && !fs::create_directory(current, error)) {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

std::shared_ptr<CVector<CString>> CUtility::GetDirListing(const std::string& pathSpec) const
{
    auto listing = std::make_shared<CVector<CString>>();
    const fs::path spec(pathSpec);
    auto names = FileSystem::ListFiles(spec.parent_path().string(), spec.filename().string());
    // Ascending ignoring case; names equal but for case keep a fixed order (byte order)
    // rather than whatever order the folder gave them in.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int order = TextCodec::CompareIgnoringCase(a, b);
        // "b", "A", "a" sort to "A", "a", "b": equal ignoring case, then "A" < "a" by bytes.
        return order != 0 ? order < 0 : a < b;
    });
    for (auto& name : names) {
        listing->AddItem(std::make_shared<CString>(std::move(name)));
    }
    return listing;
}

bool CUtility::ValidName(const std::string& name) const
{
    return name.find_first_of("\\/:*?\"<>|&") == std::string::npos;
}

void CUtility::ParsePath(const std::string& path, std::string& folder, std::string& name, std::string& extension) const
{
    folder.clear();
    name.clear();
    extension.clear();
    std::string rest = path;
    // "dir/map.tar.gz" gives folder "dir/", name "map.tar" and extension "gz"; ".cfg" gives an
    // empty name and extension "cfg".
    if (const std::size_t slash = path.rfind('/'); slash != std::string::npos) {
        folder = path.substr(0, slash + 1);
        rest = path.substr(slash + 1);
    }
    if (rest.empty()) {
        return;
    }
    const std::size_t dot = rest.rfind('.');
    if (dot == std::string::npos) {
        name = rest;
    } else {
        name = rest.substr(0, dot);
        extension = rest.substr(dot + 1);
    }
}

double CUtility::GetTimestamp()
{
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(clock_->Now()).count();
    // Truncating to 32 bits reproduces a counter that wraps every 2^32 ms, about 49.7 days.
    const std::int64_t now = static_cast<std::uint32_t>(milliseconds); // the 32-bit tick count
    if (!timestampStarted_) {
        timestampStarted_ = true;
        lastTicks_ = now;
        // The total starts at the first reading, not at zero.
        accumulatedTicks_ = now;
    } else if (now > lastTicks_) {
        accumulatedTicks_ += now - lastTicks_;
    } else if (now < lastTicks_) {
        // With last 4294967290 and now 5, this adds 6 + 5 = 11 ms; an equal reading adds nothing.
        accumulatedTicks_ += (std::int64_t{1} << 32) - lastTicks_ + now; // the count wrapped
    }
    lastTicks_ = now;
    return static_cast<double>(accumulatedTicks_) / 1000.0;
}

std::int32_t CUtility::HimetricToPixels(int himetric) const
{
    constexpr float kTwipsPerPixel = 15.0f; // on every screen
    // For 1000 HIMETRIC: 567 twips / 15 = 37.8, giving 38.
    return static_cast<std::int32_t>(std::nearbyint(HimetricToTwips(static_cast<float>(himetric)) / kTwipsPerPixel));
}
