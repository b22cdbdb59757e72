#include "core/CCacheClaim.h"

#include "core/CIdMaker.h"
#include "core/CProgramFolders.h"
#include "platform/files/ClaimFile.h"
#include "platform/files/FileSystem.h"
#include "platform/text/PathInMessage.h"

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <set>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kIdLength = 32;
constexpr std::string_view kFileEnd = ".tmp";
constexpr std::string_view kClaimEnd = ".claim";
// A write replaces its file through a temporary "QX" and six characters; one that is still
// there after an hour belongs to a write that never ended.
constexpr std::string_view kTempStart = "QX";
constexpr std::size_t kTempLength = 8;
constexpr auto kAbandonedTempAge = std::chrono::hours(1);

std::shared_ptr<CCacheClaim>& ProgramClaim()
{
    static std::shared_ptr<CCacheClaim> claim;
    return claim;
}

bool IsId(std::string_view text)
{
    return text.size() == kIdLength && text.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

// A generated id with the given end, hidden (after a ".") or not as asked.
bool IsIdNamed(std::string_view name, std::string_view end, bool hidden)
{
    if (hidden) {
        if (!name.starts_with('.')) {
            return false;
        }
        name.remove_prefix(1);
    }
    return name.ends_with(end) && IsId(name.substr(0, name.size() - end.size()));
}

// The files the program writes: map cache files, members unpacked from module files
// (hidden) and the copies of modules waiting to be installed.
bool IsCacheFileName(std::string_view name)
{
    return IsIdNamed(name, kFileEnd, false) || IsIdNamed(name, kFileEnd, true);
}

bool IsClaimName(std::string_view name)
{
    return IsIdNamed(name, kClaimEnd, true);
}

bool IsAbandonedTemp(const fs::directory_entry& entry, std::string_view name)
{
    if (name.size() != kTempLength || !name.starts_with(kTempStart)) {
        return false;
    }
    std::error_code error;
    const auto written = entry.last_write_time(error);
    return !error && fs::file_time_type::clock::now() - written > kAbandonedTempAge;
}

// The names of the plain files of the folder; links and folders are no files of ours.
std::vector<fs::directory_entry> PlainFiles(const std::string& folder)
{
    std::vector<fs::directory_entry> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (it->symlink_status(typeError).type() == fs::file_type::regular) {
            files.push_back(*it);
        }
    }
    return files;
}

void Remove(const std::string& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
}

std::string Refusal(const std::string& cacheDir, PrivateFolder state, const std::error_code& error)
{
    const std::string folder = "The cache folder '" + PathInMessage(cacheDir) + "'";
    const std::string why = " Zentavo keeps the state of your games there and writes only into a folder of your own: ";
    switch (state) {
    case PrivateFolder::Ready: return "";
    case PrivateFolder::Link: return folder + " is a symbolic link." + why + "remove the link and start Zentavo again.";
    case PrivateFolder::OtherOwner:
        return folder + " belongs to another user." + why + "remove the folder and start Zentavo again.";
    case PrivateFolder::NotAFolder:
        return folder + " is not a folder." + why + "remove what stands there and start Zentavo again.";
    case PrivateFolder::Failed: break;
    }
    return folder + " cannot be made: " + error.message() + ".";
}

} // namespace

CCacheClaim::CCacheClaim(std::string cacheDir, std::unique_ptr<ClaimFile> file)
    : cacheDir_(std::move(cacheDir)), file_(std::move(file))
{
}

CCacheClaim::~CCacheClaim() = default;

std::string CCacheClaim::StakeForProgram()
{
    const std::string cacheDir = CProgramFolders::GetCacheDir();
    std::error_code error;
    if (const std::string refusal = Refusal(cacheDir, CProgramFolders::PrepareCacheDir(&error), error);
        !refusal.empty()) {
        return refusal;
    }
    RemoveUnclaimed(cacheDir);
    auto claim = Stake(cacheDir, CIdMaker().GenerateId());
    if (!claim) {
        return "Zentavo cannot write into its cache folder '" + PathInMessage(cacheDir) + "'.";
    }
    Install(std::move(claim));
    return "";
}

void CCacheClaim::EndForProgram()
{
    auto& claim = ProgramClaim();
    if (!claim) {
        return;
    }
    for (const std::string& name : claim->listed_) {
        CProgramFolders::RemoveCacheFile(claim->cacheDir_ + name);
    }
    claim->file_->Remove();
    claim.reset();
}

bool CCacheClaim::List(const std::string& path)
{
    const auto& claim = ProgramClaim();
    const std::size_t slash = path.rfind('/');
    if (!claim || slash == std::string::npos || path.compare(0, slash + 1, claim->cacheDir_) != 0) {
        return true;
    }
    return claim->Add(path.substr(slash + 1));
}

void CCacheClaim::RemoveUnclaimed(const std::string& cacheDir)
{
    // The files first, then the claims: a file seen here was listed before it was made, so
    // the claim that lists it is already there to be read below.
    const auto files = PlainFiles(cacheDir);
    bool othersRun = false;
    std::set<std::string> claimed;
    std::set<std::string> leftBehind;
    for (const auto& entry : PlainFiles(cacheDir)) {
        const std::string name = entry.path().filename().string();
        if (!IsClaimName(name)) {
            continue;
        }
        ClaimFile::Contents contents = ClaimFile::Read(entry.path().string());
        (contents.Held ? claimed : leftBehind).insert(contents.Names.begin(), contents.Names.end());
        if (contents.Held) {
            othersRun = true;
        } else {
            Remove(entry.path().string());
        }
    }
    for (const auto& entry : files) {
        const std::string name = entry.path().filename().string();
        // While another program runs, only what ended programs listed is surely left over:
        // a file that no claim lists may belong to a program that does not list its files.
        const bool unclaimed = othersRun ? leftBehind.contains(name) && !claimed.contains(name) : true;
        if ((IsCacheFileName(name) && unclaimed) || IsAbandonedTemp(entry, name)) {
            Remove(entry.path().string());
        }
    }
}

std::unique_ptr<CCacheClaim> CCacheClaim::Stake(const std::string& cacheDir, const std::string& id)
{
    auto file = ClaimFile::Create(cacheDir + "." + id + std::string(kClaimEnd));
    if (!file) {
        return nullptr;
    }
    return std::unique_ptr<CCacheClaim>(new CCacheClaim(cacheDir, std::move(file)));
}

void CCacheClaim::Install(std::shared_ptr<CCacheClaim> claim)
{
    ProgramClaim() = std::move(claim);
}

bool CCacheClaim::Add(const std::string& name)
{
    if (listed_.contains(name)) {
        return true;
    }
    if (!file_->Add(name)) {
        return false;
    }
    listed_.insert(name);
    return true;
}
