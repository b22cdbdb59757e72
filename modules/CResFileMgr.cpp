#include "modules/CResFileMgr.h"

#include "core/CInputStream.h"
#include "core/CUtility.h"
#include "core/CZlib.h"
#include "core/ModuleDefinitionValues.h"
#include "core/PackedModuleLayout.h"
#include "platform/RuntimeError.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

constexpr int kFileNotFound = 53;
constexpr int kPastEndOfFile = 62;
constexpr int kFileAccessError = 75;
constexpr int kInvalidFormat = 321;

using Layout = PackedModuleLayout;

std::string WithSlash(std::string folder)
{
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    return folder;
}

} // namespace

CResFileMgr::CResFileMgr(std::string resFile, std::string resDir, std::shared_ptr<const CUtility> utility,
                         std::shared_ptr<const CZlib> zlib)
    : resFile_(std::move(resFile)), resDir_(std::move(resDir)), utility_(std::move(utility)), zlib_(std::move(zlib))
{
    cacheDir_ = utility_->GetCacheDir();
    if (!utility_->DirExists(cacheDir_)) {
        utility_->BuildDirectory(cacheDir_);
    }
    LoadDirectory();
}

CResFileMgr::~CResFileMgr()
{
    ClearCache();
}

void CResFileMgr::LoadDirectory()
{
    const std::string source = "CResFileMgr.LoadDirectory";
    const std::string path = WithSlash(resDir_) + resFile_;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        throw RuntimeError(kFileNotFound, source, "File not found: " + path);
    }
    const auto fileLength = static_cast<std::int64_t>(std::filesystem::file_size(path, error));
    std::ifstream file(path, std::ios::binary);
    if (error || !file) {
        throw RuntimeError(kFileAccessError, source, "Path/File access error: " + path);
    }
    const auto damaged = [&](const std::string& what) {
        return RuntimeError(kInvalidFormat, source, "Invalid file format: " + what + ": " + path);
    };

    std::vector<std::uint8_t> headerBytes(Layout::kHeaderLength);
    if (fileLength < Layout::kHeaderLength ||
        !file.read(reinterpret_cast<char*>(headerBytes.data()), Layout::kHeaderLength)) {
        throw damaged("the header is missing");
    }
    CInputStream headerStream;
    headerStream.ConstructFrom(headerBytes);
    const Layout::Header header = Layout::ReadHeader(headerStream);
    const std::int64_t directoryLength = header.DirectoryLength;
    const std::int64_t packedLength = header.PackedDirectoryLength;
    if (packedLength < 1 || packedLength > fileLength - Layout::kHeaderLength) {
        throw damaged("the packed directory length does not fit the file");
    }
    if (directoryLength < 4 || directoryLength > Layout::kMaxDirectoryLength) {
        throw damaged("the directory length is out of range");
    }
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(packedLength));
    if (!file.read(reinterpret_cast<char*>(packed.data()), static_cast<std::streamsize>(packedLength))) {
        throw damaged("the directory is truncated");
    }
    file.close();

    CInputStream packedStream;
    packedStream.ConstructFrom(std::move(packed));
    const auto directory = zlib_->Decompact(packedStream, static_cast<std::int32_t>(directoryLength));
    if (!directory) {
        throw damaged("the directory cannot be inflated to its declared length");
    }

    const std::int32_t count = directory->ReadLong();
    if (count < 0 || count > (directoryLength - 4) / Layout::kMinEntryLength) {
        throw damaged("the member count is out of range");
    }
    const std::int64_t dataLength = fileLength - Layout::kHeaderLength - packedLength;
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        const std::int32_t start = directory->Offset();
        const std::int64_t nameLength = directory->ReadByte();
        if (directory->Remaining() < nameLength + Layout::kMinEntryLength - 1) {
            throw damaged("the directory is truncated");
        }
        directory->SetOffset(start);
        Entry entry;
        static_cast<Layout::Entry&>(entry) = Layout::ReadEntry(*directory);
        entry.Name = ModuleDefinitionValues::MemberKey(entry.Name);
        CheckEntry(entry, dataLength);
        entries.push_back(std::move(entry));
    }
    if (directory->Remaining() != 0) {
        throw damaged("the directory is longer than its entries");
    }
    // Lookups are binary searches; the compiler writes the names in order, but they are
    // sorted here once more so that a file from elsewhere cannot hide members.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.Name < b.Name; });
    const auto twice = std::adjacent_find(entries.begin(), entries.end(),
                                          [](const Entry& a, const Entry& b) { return a.Name == b.Name; });
    if (twice != entries.end()) {
        throw damaged("the member " + twice->Name + " occurs twice");
    }
    entries_ = std::move(entries);
    dataStart_ = Layout::kHeaderLength + packedLength;
}

void CResFileMgr::CheckEntry(const Entry& entry, std::int64_t dataLength) const
{
    const auto fail = [&](const std::string& what) {
        return RuntimeError(kInvalidFormat, "CResFileMgr.LoadDirectory",
                            "Invalid file format: the member " + entry.Name + " " + what + ": " +
                                WithSlash(resDir_) + resFile_);
    };
    if (entry.Name.empty()) {
        throw fail("has no name");
    }
    if (entry.Offset < 1 || entry.CompSize < 1 ||
        static_cast<std::int64_t>(entry.Offset) - 1 + entry.CompSize > dataLength) {
        throw fail("lies outside the data area");
    }
    // Stored raw when as long as the member, else a zlib stream of it; never longer.
    if (entry.OrigSize < entry.CompSize || entry.OrigSize > Layout::kMaxMemberLength) {
        throw fail("has a size out of range");
    }
}

int CResFileMgr::FindEntry(const std::string& name) const
{
    const std::string key = ModuleDefinitionValues::MemberKey(name);
    const auto found = std::lower_bound(entries_.begin(), entries_.end(), key,
                                        [](const Entry& entry, const std::string& k) { return entry.Name < k; });
    if (found == entries_.end() || found->Name != key) {
        return -1;
    }
    return static_cast<int>(found - entries_.begin());
}

std::string CResFileMgr::UnpackFile(const std::string& name)
{
    const int index = FindEntry(name);
    if (index < 0) {
        return "";
    }
    Entry& entry = entries_[static_cast<std::size_t>(index)];
    if (!entry.Alias.empty() && utility_->FileExists(cacheDir_ + entry.Alias)) {
        return entry.Alias;
    }
    const auto member = ReadMember(entry);
    // Always a generated name: a member's own name never reaches the file system. The
    // leading point makes the file hidden.
    const std::string alias = "." + utility_->GenerateId() + ".tmp";
    WriteCacheFile(cacheDir_ + alias, member->Bytes());
    entry.Alias = alias;
    return alias;
}

std::shared_ptr<CInputStream> CResFileMgr::ReadMember(const Entry& entry) const
{
    const std::string source = "CResFileMgr.UnpackFile";
    const std::string path = WithSlash(resDir_) + resFile_;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw RuntimeError(kFileNotFound, source, "File not found: " + path);
    }
    std::vector<std::uint8_t> stored(static_cast<std::size_t>(entry.CompSize));
    file.seekg(dataStart_ + entry.Offset - 1);
    if (!file.read(reinterpret_cast<char*>(stored.data()), static_cast<std::streamsize>(stored.size()))) {
        throw RuntimeError(kPastEndOfFile, source, "Input past end of file: " + entry.Name + " in " + path);
    }
    file.close();
    auto packed = std::make_shared<CInputStream>();
    packed->ConstructFrom(std::move(stored));
    if (entry.CompSize == entry.OrigSize) {
        return packed;
    }
    auto member = zlib_->Decompact(*packed, entry.OrigSize);
    if (!member) {
        throw RuntimeError(kInvalidFormat, source,
                           "Invalid file format: the member " + entry.Name + " cannot be inflated in " + path);
    }
    return member;
}

void CResFileMgr::WriteCacheFile(const std::string& path, std::span<const std::uint8_t> bytes) const
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    file.close();
    if (!file) {
        DeleteCachedFile(path);
        throw RuntimeError(kFileAccessError, "CResFileMgr.UnpackFile", "Path/File access error: " + path);
    }
}

std::shared_ptr<Picture> CResFileMgr::UnpackImage(const std::string& name)
{
    const std::string alias = UnpackFile(name);
    if (alias.empty()) {
        throw RuntimeError(kFileNotFound, "CResFileMgr.UnpackImage",
                           "File not found: " + name + " in " + WithSlash(resDir_) + resFile_);
    }
    const std::string path = cacheDir_ + alias;
    try {
        auto picture = Picture::Load(path);
        DeleteCachedFile(path);
        return picture;
    } catch (...) {
        DeleteCachedFile(path);
        throw;
    }
}

void CResFileMgr::DeleteCachedFile(const std::string& path) const
{
    std::error_code error;
    std::filesystem::remove(path, error);
}

void CResFileMgr::ClearCache()
{
    for (const Entry& entry : entries_) {
        if (!entry.Alias.empty()) {
            DeleteCachedFile(cacheDir_ + entry.Alias);
        }
    }
}
