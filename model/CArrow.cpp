/*
 * Writes an arrow as a version number, its id and five 32-bit values (head, tail, colour), and
 * reads them back in the same order; RecordLength counts those same bytes, so it must change
 * whenever SaveTo does.
 */
#include "model/CArrow.h"

#include "core/CInputStream.h"
#include "core/COutputStream.h"
#include "core/CRecordReader.h"

namespace {
constexpr std::int16_t kArrowVersion = 1;
}

void CArrow::SaveTo(COutputStream& stream) const
{
    stream.WriteInteger(kArrowVersion);
    stream.WriteSmallString(id_);
    stream.WriteLong(headX_);
    stream.WriteLong(headY_);
    stream.WriteLong(tailX_);
    stream.WriteLong(tailY_);
    stream.WriteLong(color_);
}

std::int64_t CArrow::RecordLength() const
{
    // Version, id and five Longs.
    return 2 + COutputStream::SmallStringLength(id_) + 5 * 4;
}

void CArrow::RestoreFrom(CInputStream& stream)
{
    CRecordReader reader(stream, "CArrow.RestoreFrom");
    reader.ReadVersion("arrow", kArrowVersion, kArrowVersion);
    std::string id = reader.ReadSmallString();
    // The room for the five Longs is checked before id_ is set, so a record too short for them
    // fails before any field of the arrow changes.
    reader.RequireRoomFor(5, 4, "coordinates and colour");
    id_ = std::move(id);
    headX_ = reader.ReadLong();
    headY_ = reader.ReadLong();
    tailX_ = reader.ReadLong();
    tailY_ = reader.ReadLong();
    color_ = reader.ReadLong();
}
