#pragma once
// Record bytes spelled out by hand in a test: hexadecimal bytes ("02 00 0A") and texts
// with their length in front, appended in order.
#include "core/CInputStream.h"

#include <cstdint>
#include <string>
#include <vector>

class RecordBytes {
public:
    // Bytes written as pairs of hexadecimal digits; blanks are ignored.
    RecordBytes& Hex(const std::string& digits)
    {
        std::string pair;
        for (const char digit : digits) {
            if (digit == ' ') {
                continue;
            }
            pair += digit;
            if (pair.size() == 2) {
                bytes_.push_back(static_cast<std::uint8_t>(std::stoi(pair, nullptr, 16)));
                pair.clear();
            }
        }
        return *this;
    }
    // A text after a 1-byte length (SmallString).
    RecordBytes& Small(const std::string& text)
    {
        bytes_.push_back(static_cast<std::uint8_t>(text.size()));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    // A text after a 2-byte length (String).
    RecordBytes& Text(const std::string& text)
    {
        bytes_.push_back(static_cast<std::uint8_t>(text.size() & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>(text.size() >> 8));
        bytes_.insert(bytes_.end(), text.begin(), text.end());
        return *this;
    }
    // A little-endian Integer or Long given as a number (counts that tables vary).
    RecordBytes& Int16(std::int16_t value)
    {
        bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF));
        bytes_.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
        return *this;
    }
    RecordBytes& Append(const RecordBytes& other)
    {
        bytes_.insert(bytes_.end(), other.bytes_.begin(), other.bytes_.end());
        return *this;
    }

    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }
    CInputStream Stream() const
    {
        CInputStream stream;
        stream.ConstructFrom(bytes_);
        return stream;
    }

private:
    std::vector<std::uint8_t> bytes_;
};
