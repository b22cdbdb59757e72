/*
 * Wraps a CInputStream and turns each short, negative or unexpected value into a RuntimeError
 * InvalidFileFormat thrown by Fail, tagged with the source member and the subject. Every read
 * passes through Take, which checks the bytes left before moving the stream's offset.
 */
#include "core/CRecordReader.h"

#include "core/CInputStream.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/text/TextCodec.h"

#include <cstring>

CRecordReader::CRecordReader(CInputStream& stream, const char* source, std::string_view subject)
    : stream_(stream), source_(source), subject_(subject)
{
}

void CRecordReader::Fail(const std::string& description) const
{
    throw RuntimeError(Errors::InvalidFileFormat, source_,
                       subject_.empty() ? description : description + ": " + std::string(subject_));
}

const std::uint8_t* CRecordReader::Take(std::int64_t length, const char* what)
{
    if (stream_.Remaining() < length) {
        Fail(std::string("the record ends inside ") + what);
    }
    // The pointer is into the stream's own buffer and is taken before the offset moves. It stays
    // valid only while the buffer is not resized.
    const std::uint8_t* at = stream_.Bytes().data() + stream_.Offset();
    stream_.SetOffset(static_cast<std::int32_t>(stream_.Offset() + length));
    return at;
}

std::int16_t CRecordReader::ReadInteger()
{
    std::int16_t value = 0;
    std::memcpy(&value, Take(sizeof value, "an Integer"), sizeof value);
    return value;
}

std::int32_t CRecordReader::ReadLong()
{
    std::int32_t value = 0;
    std::memcpy(&value, Take(sizeof value, "a Long"), sizeof value);
    return value;
}

bool CRecordReader::ReadBoolean()
{
    return ReadInteger() != 0;
}

std::string CRecordReader::ReadText(std::int64_t length)
{
    const auto* bytes = reinterpret_cast<const char*>(Take(length, "a text"));
    return TextCodec::FromAnsi(std::string_view(bytes, static_cast<std::size_t>(length)));
}

std::string CRecordReader::ReadSmallString()
{
    // The single length byte allows 0 to 255 bytes of text.
    return ReadText(*Take(1, "a text length"));
}

std::string CRecordReader::ReadString()
{
    const std::int16_t length = ReadInteger();
    // A negative Int16 cannot be a length, so lengths run from 0 to 32767.
    if (length < 0) {
        Fail("a text has a negative length");
    }
    return ReadText(length);
}

std::int16_t CRecordReader::ReadVersion(const char* record, std::int16_t first, std::int16_t last)
{
    const std::int16_t version = ReadInteger();
    // For example, first 3 and last 4 accept only 3 and 4; a stored 5 fails as "unknown ... record
    // version 5".
    if (version != first && version != last) {
        Fail(std::string("unknown ") + record + " record version " + std::to_string(version));
    }
    return version;
}

void CRecordReader::RequireRoomFor(std::int64_t count, std::int64_t minimumBytes, const char* what) const
{
    // A count of 0 or less always passes. For example, 10 entries of at least 6 bytes need 60
    // bytes left.
    if (count > 0 && stream_.Remaining() < count * minimumBytes) {
        Fail(std::to_string(count) + " " + what + " cannot fit in the rest of the record");
    }
}

void CRecordReader::RequireEnd(const std::string& description) const
{
    if (stream_.Remaining() != 0) {
        Fail(description);
    }
}
