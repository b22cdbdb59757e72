/*
 * Encodes values into a byte buffer at Offset, growing the buffer as writes pass its end. Every
 * Write goes through WriteBytes, which constructs the stream on first use, checks the range and
 * copies the value's memory image. Texts are converted to Windows-1252, cut to the limit for their
 * kind and preceded by a length of 1, 2 or 4 bytes. Address and MoveAddressToOffset keep a
 * separate mark for raw copies.
 */
#include "core/COutputStream.h"

#include "platform/runtime/RuntimeError.h"
#include "platform/text/TextCodec.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

// Values are copied as their memory image, so only a little-endian host produces the little-endian
// format.
static_assert(std::endian::native == std::endian::little, "the encodings are little-endian memory images");

namespace {
constexpr std::int64_t kBlock = 4096;
// The most characters a String holds; a longer text is cut.
constexpr std::size_t kStringLimit = 32767;
} // namespace

void COutputStream::Constructor(std::int32_t initialSize)
{
    if (constructed_) {
        return;
    }
    constructed_ = true;
    buffer_.Resize(static_cast<std::size_t>(initialSize < 1 ? kBlock : initialSize), false);
    offset_ = 0;
}

void COutputStream::Resize(std::int32_t newSize, bool preserve)
{
    if (newSize <= 0) {
        return;
    }
    if (!constructed_) {
        Constructor(newSize);
    } else {
        buffer_.Resize(static_cast<std::size_t>(newSize), preserve);
    }
    offset_ = 0;
    // A mark at or past the new end would point outside the buffer. For example, a mark of 100
    // becomes 0 after a resize to 50, while a smaller mark survives.
    if (mark_ >= newSize) {
        mark_ = 0;
    }
}

std::uint8_t* COutputStream::Address()
{
    if (!constructed_ || buffer_.Size() == 0) {
        return nullptr;
    }
    return buffer_.Data() + mark_;
}

void COutputStream::MoveAddressToOffset()
{
    // A position at or past the end is ignored, which keeps the mark inside the buffer.
    if (offset_ >= 0 && offset_ < Size()) {
        mark_ = offset_;
    }
}

bool COutputStream::DumpToFile(std::ostream& file) const
{
    file.write(reinterpret_cast<const char*>(buffer_.Data()), static_cast<std::streamsize>(buffer_.Size()));
    return static_cast<bool>(file);
}

void COutputStream::WriteBytes(const void* data, std::size_t length)
{
    if (!constructed_) {
        Constructor(static_cast<std::int32_t>(kBlock));
    }
    // last is the index of the final byte to write, computed in 64 bits so that a large length
    // cannot wrap. A zero length gives Offset - 1 and writes nothing.
    const std::int64_t last = static_cast<std::int64_t>(offset_) + static_cast<std::int64_t>(length) - 1;
    if (offset_ < 0 || last > std::numeric_limits<std::int32_t>::max()) {
        throw RuntimeError(Errors::SubscriptOutOfRange, "COutputStream.Write");
    }
    const auto size = static_cast<std::int64_t>(buffer_.Size());
    if (last >= size) {
        // Grows by whole blocks, at least doubling, so N bytes cost O(N) in all.
        const std::int64_t grown = size + kBlock * (last / kBlock + 1);
        if (grown > std::numeric_limits<std::int32_t>::max()) {
            throw RuntimeError(Errors::OutOfMemory, "COutputStream.Write");
        }
        buffer_.Resize(static_cast<std::size_t>(grown), true);
    }
    if (length > 0) {
        std::memcpy(buffer_.Data() + offset_, data, length);
    }
    // Offset ends just past the last byte written, so consecutive writes follow one another.
    offset_ = static_cast<std::int32_t>(last + 1);
}

void COutputStream::WriteBytes(std::span<const std::uint8_t> bytes)
{
    WriteBytes(bytes.data(), bytes.size());
}

template <class Value>
void COutputStream::WriteValue(Value value)
{
    WriteBytes(&value, sizeof value);
}

void COutputStream::WriteText(std::string_view utf8, std::size_t maxCharacters, int lengthBytes)
{
    std::string converted;
    // Conversion comes before the cut, so the limit counts Windows-1252 bytes (one per character)
    // and not UTF-8 bytes.
    const std::string_view ansi = TextCodec::ToAnsi(utf8, converted).substr(0, maxCharacters);
    // Each caller's limit fits its prefix: 255 fits in a byte and 32767 fits in an Int16.
    switch (lengthBytes) {
    case 1: WriteByte(static_cast<std::uint8_t>(ansi.size())); break;
    case 2: WriteInteger(static_cast<std::int16_t>(ansi.size())); break;
    default: WriteLong(static_cast<std::int32_t>(ansi.size())); break;
    }
    WriteBytes(ansi.data(), ansi.size());
}

void COutputStream::WriteSmallString(std::string_view text)
{
    WriteText(text, kSmallStringLimit, 1);
}

void COutputStream::WriteString(std::string_view text)
{
    WriteText(text, kStringLimit, 2);
}

std::int64_t COutputStream::TextLength(std::string_view utf8, std::size_t maxCharacters, int lengthBytes)
{
    std::string converted;
    // Mirrors WriteText without writing. For "abc", StringLength gives 2 + 3 = 5, matching the
    // bytes 03 00 61 62 63 that WriteString produces.
    return lengthBytes + static_cast<std::int64_t>(std::min(TextCodec::ToAnsi(utf8, converted).size(), maxCharacters));
}

std::int64_t COutputStream::SmallStringLength(std::string_view text)
{
    return TextLength(text, kSmallStringLimit, 1);
}

std::int64_t COutputStream::StringLength(std::string_view text)
{
    return TextLength(text, kStringLimit, 2);
}

void COutputStream::WriteBigString(std::string_view text)
{
    WriteText(text, std::numeric_limits<std::int32_t>::max(), 4);
}

void COutputStream::WriteInteger(std::int16_t value)
{
    WriteValue(value);
}
void COutputStream::WriteBoolean(bool value)
{
    // True is stored as the Int16 -1 (bytes FF FF) and false as 0.
    WriteValue(static_cast<std::int16_t>(value ? -1 : 0));
}
void COutputStream::WriteLong(std::int32_t value)
{
    WriteValue(value);
}
void COutputStream::WriteByte(std::uint8_t value)
{
    WriteValue(value);
}
void COutputStream::WriteSingle(float value)
{
    WriteValue(value);
}
void COutputStream::WriteDouble(double value)
{
    WriteValue(value);
}
void COutputStream::WriteCurrency(Currency value)
{
    WriteValue(value);
}
