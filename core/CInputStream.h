#pragma once
// Little-endian binary reader over a byte buffer, the reverse of COutputStream. The bytes
// are untrusted: a read that does not fit gives 0, "" or false and never leaves the buffer.
#include "core/ByteBuffer.h"
#include "core/Currency.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class CInputStream {
public:
    // First call only. With a path of an existing file: loads size bytes of it (the whole
    // file for -1; bytes past its end stay 0). Otherwise a buffer of size zero bytes, or
    // none for a size below 1.
    void Constructor(std::int32_t size, const std::string& path = "");
    // Copies the bytes into the buffer (first call only), as if loaded from a file.
    void ConstructFrom(std::span<const std::uint8_t> bytes);

    std::int32_t Size() const { return hasBuffer_ ? static_cast<std::int32_t>(buffer_.Size()) : -1; }
    void Resize(std::int32_t newSize, bool preserve);
    // The first byte of the buffer; nullptr before construction or while Size is below 1.
    std::uint8_t* Address();
    std::span<const std::uint8_t> Bytes() const { return buffer_.Bytes(); }
    std::int32_t Offset() const { return offset_; }
    void SetOffset(std::int32_t offset) { offset_ = offset; }

    std::string ReadSmallString();
    std::string ReadString();
    std::string ReadBigString();
    std::int16_t ReadInteger();
    bool ReadBoolean();
    std::int32_t ReadLong();
    std::uint8_t ReadByte();
    float ReadSingle();
    double ReadDouble();
    Currency ReadCurrency();

    // Bytes left after the read position (0 when it lies outside the buffer).
    std::int64_t Remaining() const;

private:
    bool CanRead(std::int64_t length) const;
    template <class Value>
    Value ReadValue();
    std::string ReadText(std::int64_t length);

    bool constructed_ = false;
    bool hasBuffer_ = false;
    ByteBuffer buffer_;
    std::int32_t offset_ = 0;
};
