#include "model/CMap.h"

#include "core/CInputStream.h"
#include "core/COutputStream.h"
#include "core/CRecordReader.h"
#include "core/CUtility.h"
#include "core/IntegerCount.h"
#include "model/CArrow.h"
#include "model/CMapLock.h"
#include "model/CModelTrace.h"
#include "model/CUnit.h"
#include "model/IToken.h"
#include "platform/RuntimeError.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

constexpr std::int16_t kMapVersion = 1;
// The least a unit entry of a map record can take: token index, token id, unit record.
constexpr std::int64_t kMinUnitEntry = 2 + 1 + 12;
// The least an arrow record can take: version, id, five Longs.
constexpr std::int64_t kMinArrow = 2 + 1 + 20;

const CUtility& Utility()
{
    static const CUtility utility;
    return utility;
}

// A unit's token, by the rules of the map record: the stored index when the token there
// has the stored id, else the id anywhere in the list, else "NEINF" for the retired id
// "CHBBD"; empty when none applies.
std::shared_ptr<IToken> FindToken(std::int16_t index, const std::string& id, const CVector<IToken>& tokens)
{
    if (index >= 1 && index <= tokens.Count()) {
        if (auto token = tokens.Item(index); token && token->Id() == id) {
            return token;
        }
    }
    if (const int found = Utility().SearchById(tokens, id); found != 0) {
        return tokens.Item(found);
    }
    if (id == "CHBBD") {
        if (const int found = Utility().SearchById(tokens, "NEINF"); found != 0) {
            return tokens.Item(found);
        }
    }
    return nullptr;
}

// The arrow list as a map record and a cache file both end: a count, then the arrows.
void WriteArrows(const CVector<CArrow>& arrows, COutputStream& stream, const char* source)
{
    stream.WriteInteger(IntegerCount(arrows.Count(), source, "arrows in one map"));
    for (const auto& arrow : arrows) {
        arrow->SaveTo(stream);
    }
}

std::shared_ptr<CVector<CArrow>> ReadArrows(CRecordReader& reader, CInputStream& stream)
{
    const std::int16_t arrowCount = reader.ReadInteger();
    reader.RequireRoomFor(arrowCount, kMinArrow, "arrows");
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
    if (cacheLength_ > 0) {
        std::error_code ignored;
        fs::remove(cacheFile_, ignored);
    }
}

void CMap::Constructor(const std::string& id, const std::string& groupId)
{
    id_ = id;
    groupId_ = groupId;
    cacheFile_ = Utility().GetCacheDir() + Utility().GenerateId() + ".tmp";
}

void CMap::AquireLock()
{
    if (lockCount_ == 0 && !resident_) {
        RestoreFromCache("CMap.AquireLock"); // raises before the count changes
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
    // The units go only once the cache file holds them.
    if (SaveToCache()) {
        DropUnits();
        swappedOut_ = true;
    } else {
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
std::shared_ptr<T> CMap::FindById(const std::shared_ptr<CVector<T>>& list, const std::string& id,
                                  const char* member, const char* kind) const
{
    // Nothing is handed out while the map is unlocked; its units may not even be in memory.
    if (lockCount_ < 1) {
        CModelTrace::Note(member, "CMap", {"Map Not Locked Id = " + id_});
        return nullptr;
    }
    if (auto found = list->FindById(id)) {
        return found;
    }
    CModelTrace::Note(member, "CMap", {"MapId = " + id_, std::string(kind) + " Not Found Id = " + id});
    return nullptr;
}

std::shared_ptr<CUnit> CMap::UnitById(const std::string& id) const
{
    return FindById(units_, id, "UnitById", "Unit");
}

std::shared_ptr<CArrow> CMap::ArrowById(const std::string& id) const
{
    return FindById(arrows_, id, "ArrowById", "Arrow");
}

void CMap::SaveTo(COutputStream& stream)
{
    // A map that lives in its cache file is read back only for the save: its cache file
    // still holds exactly these units afterwards, so they are dropped again without
    // rewriting it (a lock and release would write every swapped-out map anew).
    if (lockCount_ == 0 && !resident_) {
        RestoreFromCache("CMap.SaveTo");
        try {
            WriteRecord(stream);
        } catch (...) {
            DropUnits();
            throw;
        }
        DropUnits();
        return;
    }
    const CMapLock lock(*this);
    WriteRecord(stream);
}

void CMap::DropUnits()
{
    units_.reset();
    resident_ = false;
}

void CMap::WriteRecord(COutputStream& stream) const
{
    stream.WriteInteger(kMapVersion);
    stream.WriteSmallString(name_);
    stream.WriteSmallString(remarks_);
    stream.WriteString(text_);
    stream.WriteBoolean(frozen_);
    stream.WriteInteger(IntegerCount(units_->Count(), "CMap.SaveTo", "units in one map"));
    for (const auto& unit : *units_) {
        const auto& token = unit->Token();
        if (!token) {
            throw RuntimeError(Errors::InvalidProcedureCall, "CMap.SaveTo", "a unit has no token");
        }
        stream.WriteInteger(token->Index());
        stream.WriteSmallString(token->Id());
        unit->SaveTo(stream);
    }
    WriteArrows(*arrows_, stream, "CMap.SaveTo");
}

void CMap::RestoreFrom(CInputStream& stream, const CVector<IToken>& tokens)
{
    CRecordReader reader(stream, "CMap.RestoreFrom");
    reader.ReadVersion("map", kMapVersion, kMapVersion);
    std::string name = reader.ReadSmallString();
    std::string remarks = reader.ReadSmallString();
    std::string text = reader.ReadString();
    const bool frozen = reader.ReadBoolean();

    const std::int16_t unitCount = reader.ReadInteger();
    reader.RequireRoomFor(unitCount, kMinUnitEntry, "units");
    auto units = std::make_shared<CVector<CUnit>>();
    for (int i = 1; i <= unitCount; ++i) {
        const std::int16_t index = reader.ReadInteger();
        const std::string tokenId = reader.ReadSmallString();
        auto token = FindToken(index, tokenId, tokens);
        if (!token) {
            reader.Fail("the module has no token \"" + tokenId + "\"");
        }
        auto unit = std::make_shared<CUnit>();
        // A token that keeps its units' ids gives the id in the unit record.
        std::string unitId = token->PersistId() ? std::string() : Utility().GenerateId();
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
        COutputStream stream;
        stream.Constructor(64 * units_->Count());
        std::vector<std::shared_ptr<IToken>> tokens;
        tokens.reserve(static_cast<std::size_t>(units_->Count()));
        stream.WriteInteger(IntegerCount(units_->Count(), "CMap.ReleaseLock", "units in one map"));
        for (const auto& unit : *units_) {
            const auto& token = unit->Token();
            if (!token) {
                throw RuntimeError(Errors::InvalidProcedureCall, "CMap.ReleaseLock", "a unit has no token");
            }
            stream.WriteInteger(token->Index());
            stream.WriteSmallString(unit->Id());
            unit->SaveTo(stream);
            tokens.push_back(token);
        }
        WriteArrows(*arrows_, stream, "CMap.ReleaseLock");
        const std::int32_t length = stream.Offset();
        const auto bytes = std::as_bytes(stream.Bytes().first(static_cast<std::size_t>(length)));
        // Replaced whole, so that the cache file is either the old one or the complete new one.
        if (Utility().WriteCacheFile(cacheFile_, bytes)) {
            cacheLength_ = length;
            cacheTokens_ = std::move(tokens);
            return true;
        }
    } catch (const std::exception&) {
        // Falls through: the units stay in memory.
    }
    // An older cache file no longer holds the map's state: it must never be read back.
    if (cacheLength_ > 0) {
        std::error_code ignored;
        fs::remove(cacheFile_, ignored);
    }
    cacheLength_ = 0;
    cacheTokens_.clear();
    return false;
}

std::vector<std::uint8_t> CMap::ReadCacheFile(const char* source) const
{
    // The file must hold exactly what was written to it: one byte more is asked for, so
    // that a longer file shows as well as a shorter one.
    std::vector<std::uint8_t> bytes;
    bool readable = cacheLength_ > 0;
    if (readable) {
        bytes.resize(static_cast<std::size_t>(cacheLength_) + 1);
        std::ifstream file(cacheFile_, std::ios::binary);
        file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        readable = file.gcount() == cacheLength_;
        bytes.pop_back();
    }
    if (!readable) {
        throw RuntimeError(Errors::PathFileAccess, source,
                           "the cache file of map \"" + name_ + "\" cannot be read: " + cacheFile_);
    }
    return bytes;
}

void CMap::RestoreFromCache(const char* source)
{
    auto bytes = ReadCacheFile(source);
    CInputStream stream;
    stream.ConstructFrom(std::move(bytes));
    CRecordReader reader(stream, source);
    const std::int16_t unitCount = reader.ReadInteger();
    if (unitCount < 0 || static_cast<std::size_t>(unitCount) != cacheTokens_.size()) {
        reader.Fail("the cache file of map \"" + name_ + "\" does not hold the units written to it");
    }
    auto units = std::make_shared<CVector<CUnit>>();
    for (const auto& token : cacheTokens_) {
        const std::int16_t index = reader.ReadInteger();
        std::string unitId = reader.ReadSmallString();
        if (index != token->Index()) {
            reader.Fail("the cache file of map \"" + name_ + "\" names another token");
        }
        auto unit = std::make_shared<CUnit>();
        unit->Constructor(unitId, token);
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
