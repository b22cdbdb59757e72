/*
 * Writes a unit as a versioned record and reads it back. SaveTo writes version 2: the id only when
 * the token persists ids, then x, y, caption, data and the moved mark. RecordLength counts those
 * bytes by the same rule. RestoreFrom needs the token set beforehand, because the token decides
 * whether an id was stored.
 */
#include "model/CUnit.h"

#include "core/CInputStream.h"
#include "core/COutputStream.h"
#include "core/CRecordReader.h"
#include "model/IToken.h"

namespace {
constexpr std::int16_t kUnitVersion = 2;
}

void CUnit::Constructor(const std::string& id, std::shared_ptr<IToken> token)
{
    id_ = id;
    token_ = std::move(token);
}

void CUnit::SaveTo(COutputStream& stream) const
{
    stream.WriteInteger(kUnitVersion);
    if (token_ && token_->PersistId()) {
        stream.WriteSmallString(id_);
    }
    stream.WriteLong(x_);
    stream.WriteLong(y_);
    stream.WriteSmallString(caption_);
    stream.WriteSmallString(data_);
    stream.WriteBoolean(hasMoved_);
}

std::int64_t CUnit::RecordLength() const
{
    // Version, x, y and the moved mark, then the texts.
    const std::int64_t id = token_ && token_->PersistId() ? COutputStream::SmallStringLength(id_) : 0;
    // Integer 2, Longs 4 each, Boolean 2: with no stored id the record is 12 bytes plus the two
    // texts' lengths.
    return 2 + id + 4 + 4 + COutputStream::SmallStringLength(caption_) + COutputStream::SmallStringLength(data_) + 2;
}

void CUnit::RestoreFrom(CInputStream& stream)
{
    CRecordReader reader(stream, "CUnit.RestoreFrom");
    if (!token_) {
        reader.Fail("a unit record is read without its token");
    }
    const std::int16_t version = reader.ReadVersion("unit", 1, kUnitVersion);
    // Read into locals first: a record that breaks off leaves the unit as it was.
    std::string id;
    const bool storedId = token_->PersistId();
    if (storedId) {
        id = reader.ReadSmallString();
    }
    const std::int32_t x = reader.ReadLong();
    const std::int32_t y = reader.ReadLong();
    std::string caption = reader.ReadSmallString();
    std::string data = reader.ReadSmallString();
    // Version 1 records carry no moved mark, so they read as not moved; the && also skips reading
    // it.
    const bool moved = version == kUnitVersion && reader.ReadBoolean();
    // When no id is stored, the unit keeps its current id.
    if (storedId) {
        id_ = std::move(id);
    }
    x_ = x;
    y_ = y;
    caption_ = std::move(caption);
    data_ = std::move(data);
    hasMoved_ = moved;
}
