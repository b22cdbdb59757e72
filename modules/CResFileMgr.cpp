/*
 * Reads a packed module file: a fixed header, a zlib-compressed directory of named members, then a
 * data area of members stored raw or compressed. The constructor reads and checks the directory
 * once and records the file's stamp. Each later read reopens the file, or uses the one held open
 * through KeepOpen, and refuses a file whose stamp differs. Lookups search the sorted directory by
 * a normalised member key. Members come back whole in memory, as a bounded start, as pictures, or
 * as hidden files in the cache folder, which ClearCache removes on destruction.
 */
#include "modules/CResFileMgr.h"

#include "core/CIdMaker.h"
#include "core/CInputStream.h"
#include "core/CProgramFolders.h"
#include "core/CRecordReader.h"
#include "core/CZlib.h"
#include "core/ModuleDefinitionValues.h"
#include "core/PackedModuleLayout.h"
#include "platform/files/FileChangedInUse.h"
#include "platform/files/FileSystem.h"
#include "platform/files/Inflater.h"
#include "platform/runtime/RuntimeError.h"

#include <algorithm>
#include <filesystem>

namespace {

using Layout = PackedModuleLayout;

// Members up to 16 MiB (16 << 20 bytes) are decoded as pictures from memory; larger ones go
// through a cache file.
constexpr std::int32_t kMaxImageDecodedInMemory = 16 << 20;
// The stored bytes that UnpackStart reads at a time.
constexpr std::int64_t kStoredPiece = 64 << 10;

// Up to length bytes of the file from the offset, as a stream: a short file gives a short
// stream, which the strict reader then refuses.
CInputStream ReadStream(const ReadOnlyFile& file, std::int64_t offset, std::int64_t length)
{
    // The length is clamped to what lies past the offset and to zero; for example, a 100-byte file
    // read at 90 for 40 gives 10 bytes, and an offset past the end gives none. A failed read gives
    // an empty stream.
    const std::int64_t there = std::clamp<std::int64_t>(file.Length() - offset, 0, length);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(there));
    if (!file.ReadAt(offset, bytes)) {
        bytes.clear();
    }
    CInputStream stream;
    stream.ConstructFrom(bytes);
    return stream;
}

} // namespace

CResFileMgr::CResFileMgr(std::string resFile, std::string resDir, std::shared_ptr<const CZlib> zlib)
    : resFile_(std::move(resFile)), resDir_(std::move(resDir)), cacheDir_(CProgramFolders::GetCacheDir()),
      zlib_(std::move(zlib))
{
    // The cache folder is built before the directory is read; a file that cannot be opened, or
    // whose directory is malformed, raises from the constructor.
    CProgramFolders::BuildCacheDir();
    LoadDirectory(*ReadOnlyFile::Open(FilePath(), "CResFileMgr.LoadDirectory"));
}

CResFileMgr::~CResFileMgr()
{
    ClearCache();
}

std::string CResFileMgr::FilePath() const
{
    return FileSystem::WithSlash(resDir_) + resFile_;
}

std::shared_ptr<const ReadOnlyFile> CResFileMgr::KeepOpen()
{
    // While any caller still holds the file from an earlier KeepOpen, that same open file is
    // shared.
    if (auto held = held_.lock()) {
        return held;
    }
    auto file = ReadOnlyFile::Open(FilePath(), "CResFileMgr.LoadDirectory");
    // Unlike in File, a changed stamp is not refused here: the directory is reloaded from the new
    // file.
    if (file->Stamp() != directoryStamp_) {
        // Another file now stands at the path: what was extracted from the old one goes.
        ClearCache();
        LoadDirectory(*file);
    }
    // held_ is weak, so the file closes once its last holder lets go of it.
    held_ = file;
    return file;
}

std::shared_ptr<const ReadOnlyFile> CResFileMgr::File(const char* source) const
{
    if (auto held = held_.lock()) {
        return held;
    }
    auto file = ReadOnlyFile::Open(FilePath(), source);
    // Without a held file, a stamp that differs from the directory's raises, because the offsets
    // in entries_ belong to the old file.
    if (file->Stamp() != directoryStamp_) {
        throw Changed(*file, source);
    }
    return file;
}

FileChangedInUse CResFileMgr::Changed(const ReadOnlyFile& file, const char* source)
{
    return FileChangedInUse(source, file.Path(), "it is read again when its module is next loaded");
}

void CResFileMgr::ReadStored(const ReadOnlyFile& file, std::int64_t offset, std::span<std::uint8_t> buffer,
                             const Entry& entry, const char* source)
{
    // Looked at once the read is done: bytes read while, or after, the file was written in place
    // are not the member's, whether or not the file then ended first; a stamp never changes back.
    const bool read = file.ReadAt(offset, buffer);
    if (!file.Unchanged()) {
        throw Changed(file, source);
    }
    if (!read) {
        throw RuntimeError(Errors::InputPastEndOfFile, source, entry.Name + " in " + file.Path(), {file.Path()});
    }
}

void CResFileMgr::LoadDirectory(const ReadOnlyFile& file)
{
    const char* source = "CResFileMgr.LoadDirectory";
    const std::string& path = file.Path();
    const std::int64_t fileLength = file.Length();

    // Header fields are read from a stream of at most kHeaderLength bytes; a shorter file gives a
    // shorter stream, which the record reader refuses.
    CInputStream headerStream = ReadStream(file, 0, Layout::kHeaderLength);
    CRecordReader header(headerStream, source, path);
    const auto [directoryLength, packedLength] = Layout::ReadHeader(header);
    // The packed directory must fit between the header and the end of the file; for example, a
    // 1000-byte file allows at most 1000 - kHeaderLength packed bytes.
    if (packedLength < 1 || packedLength > fileLength - Layout::kHeaderLength) {
        header.Fail("the packed directory length does not fit the file");
    }
    // At least 4 bytes, the room for the Long member count that the directory begins with.
    if (directoryLength < 4 || directoryLength > Layout::kMaxDirectoryLength) {
        header.Fail("the directory length is out of range");
    }
    CInputStream packedStream = ReadStream(file, Layout::kHeaderLength, packedLength);
    if (packedStream.Size() != packedLength) {
        header.Fail("the directory is truncated");
    }
    // The directory is inflated to its declared length; an empty result is refused.
    const auto directory = zlib_->Decompact(packedStream, directoryLength);
    if (!directory) {
        header.Fail("the directory cannot be inflated to its declared length");
    }

    CRecordReader reader(*directory, source, path);
    const std::int32_t count = reader.ReadLong();
    if (count < 0) {
        reader.Fail("the member count is negative");
    }
    // The count is checked against the room left in the directory before it is used to reserve the
    // vector.
    reader.RequireRoomFor(count, Layout::kMinEntryLength, "members");
    // The data area is what follows the header and the packed directory; entry offsets count from
    // 1 within it.
    const std::int64_t dataLength = fileLength - Layout::kHeaderLength - packedLength;
    std::vector<Entry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        Entry entry;
        static_cast<Layout::Entry&>(entry) = Layout::ReadEntry(reader);
        // Names are stored as their member key, the same key FindEntry searches for.
        entry.Name = ModuleDefinitionValues::MemberKey(entry.Name);
        CheckEntry(reader, entry, dataLength);
        entries.push_back(std::move(entry));
    }
    reader.RequireEnd("the directory is longer than its entries");
    // Lookups are binary searches; the compiler writes the names in order, but they are
    // sorted here once more so that a file from elsewhere cannot hide members.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.Name < b.Name; });
    // After sorting, equal keys sit side by side, so one adjacent_find catches any duplicate.
    const auto twice = std::adjacent_find(entries.begin(), entries.end(),
                                          [](const Entry& a, const Entry& b) { return a.Name == b.Name; });
    if (twice != entries.end()) {
        reader.Fail("the member " + twice->Name + " occurs twice");
    }
    // entries_, dataStart_ and the stamp are set only after every check passes, so a failed reload
    // leaves the previous directory in place.
    entries_ = std::move(entries);
    dataStart_ = Layout::kHeaderLength + packedLength;
    directoryStamp_ = file.Stamp();
}

void CResFileMgr::CheckEntry(const CRecordReader& reader, const Entry& entry, std::int64_t dataLength)
{
    if (entry.Name.empty()) {
        reader.Fail("a member has no name");
    }
    // Offsets count from 1: a member at offset 1 with CompSize 10 covers data bytes 0 to 9 and
    // needs a data area of at least 10. The sum is made in 64 bits.
    if (entry.Offset < 1 || entry.CompSize < 1 ||
        static_cast<std::int64_t>(entry.Offset) - 1 + entry.CompSize > dataLength) {
        reader.Fail("the member " + entry.Name + " lies outside the data area");
    }
    // Stored raw when as long as the member, else a zlib stream of it; never longer.
    if (entry.OrigSize < entry.CompSize || entry.OrigSize > Layout::kMaxMemberLength) {
        reader.Fail("the member " + entry.Name + " has a size out of range");
    }
}

int CResFileMgr::FindEntry(const std::string& name) const
{
    const std::string key = ModuleDefinitionValues::MemberKey(name);
    // Binary search over the names sorted in LoadDirectory; -1 when the key is absent.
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
    // An extracted member is reused while its cache file still exists; a cache file that was
    // removed is written again under a new name.
    if (!entry.Alias.empty() && FileSystem::FileExists(cacheDir_ + entry.Alias)) {
        return entry.Alias;
    }
    const auto member = ReadMember(entry, "CResFileMgr.UnpackFile");
    // Always a generated name: a member's own name never reaches the file system. The
    // leading point makes the file hidden.
    const std::string alias = "." + CIdMaker().GenerateId() + ".tmp";
    if (!CProgramFolders::WriteCacheFile(cacheDir_ + alias, std::as_bytes(member->Bytes()))) {
        throw RuntimeError(Errors::PathFileAccess, "CResFileMgr.UnpackFile", cacheDir_ + alias, {cacheDir_ + alias});
    }
    // The alias is recorded only after the write succeeds, so ClearCache deletes only files that
    // were written.
    entry.Alias = alias;
    return alias;
}

std::shared_ptr<CInputStream> CResFileMgr::ReadMember(const Entry& entry, const char* source) const
{
    const auto file = File(source);
    std::vector<std::uint8_t> stored(static_cast<std::size_t>(entry.CompSize));
    // Offsets count from 1 in the data area, hence the -1.
    ReadStored(*file, dataStart_ + entry.Offset - 1, stored, entry, source);
    auto packed = std::make_shared<CInputStream>();
    packed->ConstructFrom(std::move(stored));
    // Equal sizes mean the member is stored raw, and it is returned without inflating.
    if (entry.CompSize == entry.OrigSize) {
        return packed;
    }
    auto member = zlib_->Decompact(*packed, entry.OrigSize);
    if (!member) {
        throw RuntimeError(Errors::InvalidFileFormat, source,
                           "the member " + entry.Name + " cannot be inflated: " + file->Path());
    }
    return member;
}

std::optional<std::string> CResFileMgr::UnpackStart(const std::string& name, std::int64_t maxLength) const
{
    const int index = FindEntry(name);
    if (index < 0) {
        return std::nullopt;
    }
    const char* source = "CResFileMgr.UnpackStart";
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    const auto file = File(source);
    const std::int64_t first = dataStart_ + entry.Offset - 1;
    std::string start(
        static_cast<std::size_t>(std::min<std::int64_t>(entry.OrigSize, std::max<std::int64_t>(maxLength, 0))), '\0');
    if (entry.CompSize == entry.OrigSize) {
        ReadStored(*file, first, std::span(reinterpret_cast<std::uint8_t*>(start.data()), start.size()), entry, source);
        return start;
    }
    Inflater inflater;
    std::vector<std::uint8_t> stored;
    std::size_t storedUsed = 0;
    std::int64_t storedLeft = entry.CompSize;
    std::size_t produced = 0;
    // Stored bytes are read kStoredPiece at a time and inflated only until the start is filled, so
    // a long compressed member costs little more than the bytes asked for.
    while (produced < start.size() && !inflater.Ended()) {
        if (storedUsed == stored.size()) {
            if (storedLeft == 0) {
                break;
            }
            stored.resize(static_cast<std::size_t>(std::min(storedLeft, kStoredPiece)));
            // The next piece begins at the first stored byte not yet read: first + CompSize -
            // storedLeft.
            ReadStored(*file, first + entry.CompSize - storedLeft, stored, entry, source);
            storedLeft -= static_cast<std::int64_t>(stored.size());
            storedUsed = 0;
        }
        const auto step = inflater.Inflate(
            std::span(stored).subspan(storedUsed),
            std::span(reinterpret_cast<std::uint8_t*>(start.data()) + produced, start.size() - produced));
        // A failed step, or one that neither takes nor gives bytes, ends the loop; the length
        // check below decides the result.
        if (!step || step->consumed + step->produced == 0) {
            break;
        }
        storedUsed += step->consumed;
        produced += step->produced;
    }
    // Any stop before the start is filled raises, whether from bad data, a stream that ends early
    // or stored bytes that run out.
    if (produced < start.size()) {
        throw RuntimeError(Errors::InvalidFileFormat, source,
                           "the member " + entry.Name + " cannot be inflated: " + file->Path());
    }
    return start;
}

void CResFileMgr::CheckImage(const std::string& name) const
{
    // Only the opening bytes are unpacked, as many as RequirePictureStart checks the format on.
    const auto start = UnpackStart(name, static_cast<std::int64_t>(Picture::kStartLength));
    if (!start) {
        throw RuntimeError(Errors::FileNotFound, "CResFileMgr.CheckImage", name + " in " + FilePath(), {FilePath()});
    }
    Picture::RequirePictureStart(std::as_bytes(std::span(*start)), name + " in " + FilePath());
}

std::shared_ptr<Picture> CResFileMgr::UnpackImage(const std::string& name, const PictureUse& use)
{
    const int index = FindEntry(name);
    if (index < 0) {
        throw RuntimeError(Errors::FileNotFound, "CResFileMgr.UnpackImage", name + " in " + FilePath(), {FilePath()});
    }
    // A member of token size is decoded from memory: a file to and fro for each of
    // thousands of tokens costs more than decoding them. A large one goes through a file,
    // so that its bytes are gone before its picture is decoded and the two never take
    // memory at once.
    const Entry& entry = entries_[static_cast<std::size_t>(index)];
    if (entry.OrigSize <= kMaxImageDecodedInMemory) {
        const auto member = ReadMember(entry, "CResFileMgr.UnpackImage");
        return Picture::FromBytes(std::as_bytes(member->Bytes()), name + " in " + FilePath(), use);
    }
    // UnpackFile writes the member to the cache and returns its alias; the file is removed once
    // loaded, or on any raise.
    const std::string path = cacheDir_ + UnpackFile(name);
    try {
        auto picture = Picture::Load(path, use);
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
    // The error_code overload keeps a file that cannot be removed from raising, which matters when
    // called from the destructor.
    std::filesystem::remove(path, error);
}

void CResFileMgr::ClearCache()
{
    // Only members with an alias were extracted. The aliases stay recorded, and UnpackFile writes
    // a file again when it finds it missing.
    for (const Entry& entry : entries_) {
        if (!entry.Alias.empty()) {
            DeleteCachedFile(cacheDir_ + entry.Alias);
        }
    }
}
