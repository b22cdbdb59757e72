#pragma once
// Little-endian binary writer into a growable byte buffer: every record the program
// saves is a sequence of these encodings. Text is stored in Windows-1252.
#include "core/ByteBuffer.h"
#include "core/Currency.h"

#include <cstddef>
#include <cstdint>
#include <ostream>
#include <span>
#include <string_view>

class COutputStream {
public:
    // The most bytes of Windows-1252 that a SmallString holds; a longer text is cut.
    static constexpr std::size_t kSmallStringLimit = 255;

    // First call only: a buffer of the given zero bytes (4096 when below 1), Offset 0.
    void Constructor(std::int32_t initialSize);

    // The capacity, not the bytes written; -1 before construction.
    std::int32_t Size() const { return constructed_ ? static_cast<std::int32_t>(buffer_.Size()) : -1; }
    // Reallocates to the new size (nothing for 0 or less), keeping the leading bytes when
    // preserve is set; Offset becomes 0.
    void Resize(std::int32_t newSize, bool preserve);
    std::int32_t Offset() const { return offset_; }
    void SetOffset(std::int32_t offset) { offset_ = offset; }
    // The marked byte of the buffer for raw copies; nullptr before construction or when empty.
    std::uint8_t* Address();
    void MoveAddressToOffset();
    // All Size bytes of the buffer.
    std::span<const std::uint8_t> Bytes() const { return buffer_.Bytes(); }
    // Writes all Size bytes at the stream's position; false when the write failed.
    bool DumpToFile(std::ostream& file) const;

    void WriteSmallString(std::string_view text);
    void WriteString(std::string_view text);
    // The bytes that WriteSmallString and WriteString take for the text, found without
    // writing it.
    static std::int64_t SmallStringLength(std::string_view text);
    static std::int64_t StringLength(std::string_view text);
    void WriteBigString(std::string_view text);
    void WriteInteger(std::int16_t value);
    void WriteBoolean(bool value);
    void WriteLong(std::int32_t value);
    void WriteByte(std::uint8_t value);
    void WriteSingle(float value);
    void WriteDouble(double value);
    void WriteCurrency(Currency value);
    // Appends the bytes as they stand: a part of a record kept elsewhere, copied whole.
    void WriteBytes(std::span<const std::uint8_t> bytes);

private:
    void WriteBytes(const void* data, std::size_t length);
    template <class Value>
    void WriteValue(Value value);
    void WriteText(std::string_view utf8, std::size_t maxCharacters, int lengthBytes);
    static std::int64_t TextLength(std::string_view utf8, std::size_t maxCharacters, int lengthBytes);

    bool constructed_ = false;
    ByteBuffer buffer_;
    std::int32_t offset_ = 0;
    std::int32_t mark_ = 0;
};
