/*
 * A byte buffer filled once, from a file, from a span or as a zeroed block, and read in order from
 * offset_. The reads take fixed-size values and length-prefixed ANSI texts. Later calls to
 * Constructor or ConstructFrom do nothing. A read that the remaining bytes cannot satisfy gives
 * zero or an empty string and leaves the offset where it was.
 */
#include "core/CInputStream.h"

#include "platform/text/TextCodec.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>

void CInputStream::Constructor(std::int32_t size, const std::string& path)
{
    if (constructed_) {
        return;
    }
    constructed_ = true;
    std::error_code error;
    if (!path.empty() && std::filesystem::is_regular_file(path, error)) {
        const auto fileLength = std::filesystem::file_size(path, error);
        // A size of -1 takes the whole file; a size error counts it as empty.
        const std::int64_t count = size == -1 ? static_cast<std::int64_t>(error ? 0 : fileLength) : size;
        std::ifstream file(path, std::ios::binary);
        // An empty file, one past INT32_MAX, or one that does not open falls through to the zeroed
        // block.
        if (count > 0 && count <= INT32_MAX && file) {
            buffer_.Resize(static_cast<std::size_t>(count), false);
            file.read(reinterpret_cast<char*>(buffer_.Data()), static_cast<std::streamsize>(count));
            // A file shorter than count sets eof and fail, not bad, so the buffer is still kept.
            if (!file.bad()) {
                hasBuffer_ = true;
                return;
            }
        }
    }
    // A fresh zeroed block: the compression wrapper inflates straight into it.
    buffer_.Resize(static_cast<std::size_t>(std::max<std::int32_t>(size, 0)), false);
    // A size of 0 or -1 leaves no buffer, so every read gives zero.
    hasBuffer_ = size > 0;
}

void CInputStream::ConstructFrom(std::span<const std::uint8_t> bytes)
{
    if (constructed_) {
        return;
    }
    constructed_ = true;
    hasBuffer_ = !bytes.empty();
    buffer_.Resize(bytes.size(), false);
    std::copy(bytes.begin(), bytes.end(), buffer_.Data());
}

void CInputStream::Resize(std::int32_t newSize, bool preserve)
{
    // A size of zero or below keeps the buffer and the offset as they are.
    if (newSize <= 0) {
        return;
    }
    if (!constructed_) {
        Constructor(newSize);
    } else {
        buffer_.Resize(static_cast<std::size_t>(newSize), preserve);
    }
    hasBuffer_ = true;
    offset_ = 0;
}

std::uint8_t* CInputStream::Address()
{
    return hasBuffer_ && buffer_.Size() > 0 ? buffer_.Data() : nullptr;
}

std::int64_t CInputStream::Remaining() const
{
    // An offset outside the buffer leaves nothing to read.
    if (offset_ < 0 || offset_ > Size()) {
        return 0;
    }
    return static_cast<std::int64_t>(buffer_.Size()) - offset_;
}

bool CInputStream::CanRead(std::int64_t length) const
{
    return hasBuffer_ && length >= 0 && offset_ >= 0 && length <= Remaining();
}

template <class Value>
Value CInputStream::ReadValue()
{
    Value value{};
    // When too few bytes are left, the value stays zero and the offset stays put.
    if (CanRead(sizeof value)) {
        std::memcpy(&value, buffer_.Data() + offset_, sizeof value);
        offset_ += static_cast<std::int32_t>(sizeof value);
    }
    return value;
}

std::string CInputStream::ReadText(std::int64_t length)
{
    // The length was read from the data: it is trusted only once the bytes are there.
    if (length <= 0 || !CanRead(length)) {
        return "";
    }
    const std::string_view ansi(reinterpret_cast<const char*>(buffer_.Data() + offset_),
                                static_cast<std::size_t>(length));
    offset_ += static_cast<std::int32_t>(length);
    return TextCodec::FromAnsi(ansi);
}

std::string CInputStream::ReadSmallString()
{
    // The length prefix is one byte, so the text is at most 255 bytes.
    return ReadText(ReadByte());
}
std::string CInputStream::ReadString()
{
    // An Integer prefix: a negative length gives an empty text.
    return ReadText(ReadInteger());
}
std::string CInputStream::ReadBigString()
{
    return ReadText(ReadLong());
}
std::int16_t CInputStream::ReadInteger()
{
    return ReadValue<std::int16_t>();
}
bool CInputStream::ReadBoolean()
{
    // A Boolean takes two bytes, and any nonzero value is true.
    return ReadValue<std::int16_t>() != 0;
}
std::int32_t CInputStream::ReadLong()
{
    return ReadValue<std::int32_t>();
}
std::uint8_t CInputStream::ReadByte()
{
    return ReadValue<std::uint8_t>();
}
float CInputStream::ReadSingle()
{
    return ReadValue<float>();
}
double CInputStream::ReadDouble()
{
    return ReadValue<double>();
}
Currency CInputStream::ReadCurrency()
{
    return ReadValue<Currency>();
}
