#include "model/CMap.h"

#include "core/CGameFootprint.h"
#include "core/CGameLimits.h"
#include "core/CIdMaker.h"
#include "core/CInputStream.h"
#include "core/COutputStream.h"
#include "core/CProgramFolders.h"
#include "core/CRecordReader.h"
#include "core/CRecordTokens.h"
#include "model/CArrow.h"
#include "model/CMapLoss.h"
#include "model/CModelTrace.h"
#include "model/CUnit.h"
#include "model/IToken.h"
#include "platform/files/Compression.h"
#include "platform/files/FileSystem.h"
#include "platform/runtime/RuntimeError.h"

#include <algorithm>
#include <span>

namespace {

constexpr std::int16_t kMapVersion = 1;
// What happened to a cache file that does not hold what the map wrote to it: as the trace
// tells it, and as the user learns it.
struct CacheDamage {
    const char* trace;
    CMapLoss::Cause cause;
};
constexpr CacheDamage kMissing{"is missing", CMapLoss::Cause::Removed};
constexpr CacheDamage kCutShort{"has been cut short", CMapLoss::Cause::Changed};
constexpr CacheDamage kChanged{"has been changed", CMapLoss::Cause::Changed};
constexpr CacheDamage kNotAFile{"is no regular file", CMapLoss::Cause::Changed};

// The damage a read found; a file read whole whose checksum misses has been changed.
const CacheDamage& DamageOf(ExactRead found)
{
    switch (found) {
    case ExactRead::Missing: return kMissing;
    case ExactRead::Shorter: return kCutShort;
    case ExactRead::NotAFile: return kNotAFile;
    case ExactRead::Done:
    case ExactRead::Longer: break;
    }
    return kChanged;
}

// The arrow list as a map record and a cache file both end: a count, then the arrows.
void WriteArrows(const CVector<CArrow>& arrows, const std::string& mapName, COutputStream& stream, const char* source)
{
    stream.WriteInteger(CGameLimits::RecordCount(CGameLimits::List::ArrowsOfMap, arrows.Count(), mapName, source));
    for (const auto& arrow : arrows) {
        arrow->SaveTo(stream);
    }
}

// A unit's entry in the map record: its token's index and id, then the unit record.
std::int64_t UnitEntryLength(const CUnit& unit)
{
    const auto& token = unit.Token();
    return 2 + COutputStream::SmallStringLength(token ? token->Id() : std::string()) + unit.RecordLength();
}

// What a unit's texts take in memory beside it.
std::int64_t UnitTextBytes(const CUnit& unit)
{
    return CGameFootprint::TextBytes(unit.Id()) + CGameFootprint::TextBytes(unit.Caption()) +
           CGameFootprint::TextBytes(unit.Data());
}

std::int64_t UnitTextBytes(const CVector<CUnit>& units)
{
    std::int64_t bytes = 0;
    for (const auto& unit : units) {
        bytes += UnitTextBytes(*unit);
    }
    return bytes;
}

std::shared_ptr<CVector<CArrow>> ReadArrows(CRecordReader& reader, CInputStream& stream)
{
    const std::int16_t arrowCount = reader.ReadInteger();
    reader.RequireRoomFor(arrowCount, CGameLimits::kMinArrowRecord, "arrows");
    auto arrows = std::make_shared<CVector<CArrow>>();
    for (int i = 1; i <= arrowCount; ++i) {
        auto arrow = std::make_shared<CArrow>();
        arrow->RestoreFrom(stream);
        arrows->AddItem(std::move(arrow));
    }
    return arrows;
}

} // namespace

CMap::CMap() : units_(std::make_shared<CVector<CUnit>>()), arrows_(std::make_shared<CVector<CArrow>>())
{
}

CMap::~CMap()
{
    if (swappedOut_ || cacheLength_ > 0) {
        CProgramFolders::RemoveCacheFile(cacheFile_);
    }
}

void CMap::Constructor(const std::string& id, const std::string& groupId)
{
    id_ = id;
    groupId_ = groupId;
    cacheFile_ = CProgramFolders::GetCacheDir() + CIdMaker().GenerateId() + ".tmp";
}

void CMap::AquireLock()
{
    if (lockCount_ == 0 && !resident_) {
        RestoreFromCache();
    }
    ++lockCount_;
}

void CMap::ReleaseLock()
{
    if (lockCount_ <= 0) {
        return; // the count never goes below 0
    }
    if (--lockCount_ > 0) {
        return;
    }
    if (!SwapOut()) {
        CModelTrace::Note("ReleaseLock", "CMap", {"Cache Not Written, Units Kept In Memory: " + cacheFile_});
    }
}

std::shared_ptr<CVector<CUnit>> CMap::Units() const
{
    return lockCount_ > 0 ? units_ : nullptr;
}

std::shared_ptr<CVector<CArrow>> CMap::Arrows() const
{
    return lockCount_ > 0 ? arrows_ : nullptr;
}

template <class T>
std::shared_ptr<T> CMap::FindById(const std::shared_ptr<CVector<T>>& list, std::string_view id, const char* member,
                                  const char* kind) const
{
    // Nothing is handed out while the map is unlocked; its units may not even be in memory.
    if (lockCount_ < 1) {
        CModelTrace::Note(member, "CMap", {"Map Not Locked Id = " + id_});
        return nullptr;
    }
    if (auto found = list->FindById(id)) {
        return found;
    }
    CModelTrace::Note(member, "CMap", {"MapId = " + id_, std::string(kind) + " Not Found Id = " + std::string(id)});
    return nullptr;
}

std::shared_ptr<CUnit> CMap::UnitById(std::string_view id) const
{
    return FindById(units_, id, "UnitById", "Unit");
}

std::shared_ptr<CArrow> CMap::ArrowById(std::string_view id) const
{
    return FindById(arrows_, id, "ArrowById", "Arrow");
}

void CMap::SaveTo(COutputStream& stream)
{
    // A map that lives in its cache file is not rebuilt for the save: the file holds its
    // units and arrows in the record's own layout, and they are copied as they stand. A
    // damaged file has made the map come back empty, and it is written so.
    if (lockCount_ == 0 && !resident_) {
        if (const auto bytes = ReadCacheFile(CacheReader::Save)) {
            WriteHead(stream);
            stream.WriteBytes(std::span(*bytes).subspan(static_cast<std::size_t>(cacheRecordOffset_)));
            return;
        }
    }
    // Units in memory are written as they are: a lock would write a cache file for each
    // such map, only for the save to read nothing from it.
    WriteHead(stream);
    WriteUnitsAndArrows(stream, "CMap.SaveTo");
}

std::int64_t CMap::RecordLength() const
{
    // Version, name, remarks, text, frozen flag.
    const std::int64_t head = 2 + COutputStream::SmallStringLength(name_) + COutputStream::SmallStringLength(remarks_) +
                              COutputStream::StringLength(text_) + 2;
    if (!resident_) {
        return head + cacheLength_ - cacheRecordOffset_;
    }
    // The unit count, each unit's token index and id and its record; the arrows likewise.
    std::int64_t contents = 2 + 2;
    for (const auto& unit : *units_) {
        contents += UnitEntryLength(*unit);
    }
    for (const auto& arrow : *arrows_) {
        contents += arrow->RecordLength();
    }
    return head + contents;
}

void CMap::DropUnits()
{
    units_.reset();
    // The list stays the map's, hidden while the map is unlocked; its arrows are in the
    // cache file.
    arrows_->Clear();
    resident_ = false;
}

void CMap::WriteHead(COutputStream& stream) const
{
    stream.WriteInteger(kMapVersion);
    stream.WriteSmallString(name_);
    stream.WriteSmallString(remarks_);
    stream.WriteString(text_);
    stream.WriteBoolean(frozen_);
}

void CMap::WriteUnitsAndArrows(COutputStream& stream, const char* source) const
{
    stream.WriteInteger(CGameLimits::RecordCount(CGameLimits::List::UnitsOfMap, units_->Count(), name_, source));
    for (const auto& unit : *units_) {
        const auto& token = unit->Token();
        if (!token) {
            throw RuntimeError(Errors::InvalidProcedureCall, source, "a unit has no token");
        }
        stream.WriteInteger(token->Index());
        stream.WriteSmallString(token->Id());
        unit->SaveTo(stream);
    }
    WriteArrows(*arrows_, name_, stream, source);
}

std::int64_t CMap::ItemBytes() const
{
    std::int64_t bytes = CGameFootprint::UnitBytes(units_->Count()) + UnitTextBytes(*units_) +
                         CGameFootprint::ArrowBytes(arrows_->Count());
    for (const auto& arrow : *arrows_) {
        bytes += CGameFootprint::TextBytes(arrow->Id());
    }
    return bytes;
}

CGameSize CMap::GrowthOf(const CUnit& unit)
{
    return {0, 0, UnitEntryLength(unit), CGameFootprint::UnitBytes(1) + UnitTextBytes(unit)};
}

CGameSize CMap::GrowthOf(const CArrow& arrow)
{
    return {0, 0, arrow.RecordLength(), CGameFootprint::ArrowBytes(1) + CGameFootprint::TextBytes(arrow.Id())};
}

std::int64_t CMap::OpenBytes(bool shown) const
{
    std::int64_t bytes = CGameFootprint::MapBytes(1);
    for (const std::string* text : {&name_, &remarks_, &text_}) {
        bytes += CGameFootprint::TextBytes(*text);
    }
    return shown ? bytes + ShownBytes() : bytes;
}

std::int64_t CMap::ShownBytes() const
{
    return resident_ ? ItemBytes() : cacheItemBytes_;
}

void CMap::Shelve()
{
    if (lockCount_ > 0 || !resident_ || (units_->Count() == 0 && arrows_->Count() == 0)) {
        return;
    }
    SwapOut();
}

bool CMap::SwapOut()
{
    // The units go only once the cache file holds them.
    if (!SaveToCache()) {
        return false;
    }
    DropUnits();
    swappedOut_ = true;
    return true;
}

void CMap::RestoreFrom(CInputStream& stream, const CVector<IToken>& tokens, const CRecordTokens& table)
{
    CRecordReader reader(stream, "CMap.RestoreFrom");
    reader.ReadVersion("map", kMapVersion, kMapVersion);
    std::string name = reader.ReadSmallString();
    std::string remarks = reader.ReadSmallString();
    std::string text = reader.ReadString();
    const bool frozen = reader.ReadBoolean();

    const std::int16_t unitCount = reader.ReadInteger();
    reader.RequireRoomFor(unitCount, CGameLimits::kMinUnitEntry, "units");
    auto units = std::make_shared<CVector<CUnit>>();
    for (int i = 1; i <= unitCount; ++i) {
        const std::int16_t index = reader.ReadInteger();
        const std::string tokenId = reader.ReadSmallString();
        const auto position = table.Find(index, tokenId);
        auto token = position ? tokens.Item(static_cast<int>(*position) + 1) : nullptr;
        if (!token) {
            reader.Fail("the module has no token \"" + tokenId + "\"");
        }
        auto unit = std::make_shared<CUnit>();
        // A token that keeps its units' ids gives the id in the unit record.
        std::string unitId = token->PersistId() ? std::string() : CIdMaker().GenerateId();
        unit->Constructor(unitId, std::move(token));
        unit->RestoreFrom(stream);
        units->AddItem(std::move(unit));
    }

    auto arrows = ReadArrows(reader, stream);

    name_ = std::move(name);
    remarks_ = std::move(remarks);
    text_ = std::move(text);
    frozen_ = frozen;
    units_ = std::move(units);
    arrows_ = std::move(arrows);
    resident_ = true;
}

bool CMap::SaveToCache()
{
    try {
        // The unit ids first, since the record names only some of them; then the units and
        // arrows exactly as the map record holds them, for a save to copy.
        COutputStream stream;
        stream.Constructor(96 * units_->Count());
        std::vector<std::shared_ptr<IToken>> tokens;
        tokens.reserve(static_cast<std::size_t>(units_->Count()));
        for (const auto& unit : *units_) {
            stream.WriteSmallString(unit->Id());
            tokens.push_back(unit->Token());
        }
        const std::int32_t recordOffset = stream.Offset();
        WriteUnitsAndArrows(stream, "CMap.ReleaseLock");
        const auto bytes = stream.Bytes().first(static_cast<std::size_t>(stream.Offset()));
        // Replaced whole, so that the cache file is either the old one or the complete new one.
        if (CProgramFolders::WriteCacheFile(cacheFile_, std::as_bytes(bytes))) {
            cacheLength_ = stream.Offset();
            cacheRecordOffset_ = recordOffset;
            cacheItemBytes_ = ItemBytes();
            cacheArrowCount_ = arrows_->Count();
            cacheChecksum_ = Compression::Checksum(bytes);
            cacheTokens_ = std::move(tokens);
            return true;
        }
    } catch (const std::exception&) {
        // Falls through: the units stay in memory.
    }
    // An older cache file no longer holds the map's state: it must never be read back.
    if (cacheLength_ > 0) {
        CProgramFolders::RemoveCacheFile(cacheFile_);
    }
    cacheLength_ = 0;
    cacheItemBytes_ = 0;
    cacheArrowCount_ = 0;
    cacheTokens_.clear();
    return false;
}

std::optional<std::vector<std::uint8_t>> CMap::ReadCacheFile(CacheReader reader)
{
    // The file must hold exactly what was written to it, byte for byte: a save copies its
    // record part unread.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(cacheLength_));
    const ExactRead found = FileSystem::ReadOwnFileExactly(cacheFile_, bytes);
    if (found == ExactRead::Done && Compression::Checksum(bytes) == cacheChecksum_) {
        return bytes;
    }
    const CacheDamage& damage = DamageOf(found);
    ComeBackEmpty(damage.cause, damage.trace, reader);
    return std::nullopt;
}

void CMap::RestoreFromCache()
{
    auto bytes = ReadCacheFile(CacheReader::Lock);
    if (!bytes) {
        return;
    }
    try {
        ReadCacheRecord(std::move(*bytes));
    } catch (const RuntimeError&) {
        ComeBackEmpty(kChanged.cause, kChanged.trace, CacheReader::Lock); // the checksum missed the change
    }
}

void CMap::ComeBackEmpty(CMapLoss::Cause cause, const char* damage, CacheReader reader)
{
    CModelTrace::Note("AquireLock", "CMap", {"Cache File " + std::string(damage) + ", Map Emptied: " + cacheFile_});
    // A map that held no unit and no arrow loses nothing.
    const bool lost = !cacheTokens_.empty() || cacheArrowCount_ > 0;
    units_ = std::make_shared<CVector<CUnit>>();
    arrows_->Clear();
    resident_ = true;
    cacheLength_ = 0;
    cacheItemBytes_ = 0;
    cacheArrowCount_ = 0;
    cacheTokens_.clear();
    CProgramFolders::RemoveCacheFile(cacheFile_);
    if (lost) {
        CMapLoss::Report(*this, cause, reader == CacheReader::Save);
    }
}

void CMap::ReadCacheRecord(std::vector<std::uint8_t> bytes)
{
    constexpr const char* source = "CMap.AquireLock";
    CInputStream stream;
    stream.ConstructFrom(std::move(bytes));
    CRecordReader reader(stream, source);
    std::vector<std::string> unitIds;
    unitIds.reserve(cacheTokens_.size());
    for (std::size_t i = 0; i < cacheTokens_.size(); ++i) {
        unitIds.push_back(reader.ReadSmallString());
    }
    const std::int16_t unitCount = reader.ReadInteger();
    if (unitCount < 0 || static_cast<std::size_t>(unitCount) != cacheTokens_.size()) {
        reader.Fail("the cache file of map \"" + name_ + "\" does not hold the units written to it");
    }
    auto units = std::make_shared<CVector<CUnit>>();
    for (std::size_t i = 0; i < cacheTokens_.size(); ++i) {
        const auto& token = cacheTokens_[i];
        if (reader.ReadInteger() != token->Index()) {
            reader.Fail("the cache file of map \"" + name_ + "\" names another token");
        }
        reader.ReadSmallString(); // the token's id: the token is known already
        auto unit = std::make_shared<CUnit>();
        unit->Constructor(unitIds[i], token);
        unit->RestoreFrom(stream);
        units->AddItem(std::move(unit));
    }
    auto arrows = ReadArrows(reader, stream);
    reader.RequireEnd("the cache file of map \"" + name_ + "\" is longer than its record");

    units_ = std::move(units);
    // The arrow list object stays the map's; only its contents come from the file.
    arrows_->Clear();
    for (const auto& arrow : *arrows) {
        arrows_->AddItem(arrow);
    }
    resident_ = true;
}
