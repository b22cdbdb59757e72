/*
 * Converts between the in-memory UTF-8 and the Windows-1252 bytes of files, and checks, counts,
 * lower-cases and compares UTF-8 text. DecodeUtf8 is the one decoder they share: it rejects
 * overlong forms, surrogates and values above U+10FFFF, and on any fault steps a single byte so
 * the caller resumes at the next. AnsiByteOf maps code points to bytes and AppendUtf8 maps them
 * back. Most public functions first ask IsAscii, since ASCII reads the same in both encodings.
 */
#include "platform/text/TextCodec.h"

#include <QString>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <unordered_set>

namespace {

// ORs every byte together and tests the high bits once at the end, with no early exit. Example: 13
// bytes are read as one 8-byte word, then 5 single bytes.
bool IsAscii(std::string_view text)
{
    // Eight bytes at a time: a module's text may run to megabytes.
    constexpr std::uint64_t kHighBits = 0x8080808080808080;
    std::uint64_t bits = 0;
    std::size_t byte = 0;
    for (; byte + sizeof(bits) <= text.size(); byte += sizeof(bits)) {
        std::uint64_t word = 0;
        // memcpy reads the word whatever its alignment; byte order does not matter, since every
        // byte's high bit is tested.
        std::memcpy(&word, text.data() + byte, sizeof(word));
        bits |= word;
    }
    for (; byte < text.size(); ++byte) {
        bits |= static_cast<unsigned char>(text[byte]);
    }
    return (bits & kHighBits) == 0;
}

// Code points of the bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                                    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Bytes 0x00..0x7F and 0xA0..0xFF stand for the code point of their own value; any other code
// point is searched in the table, where the entry at index i gives byte 0x80 + i. Nullopt means
// the code page lacks it.
std::optional<unsigned char> AnsiByteOf(char32_t code)
{
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
        return static_cast<unsigned char>(code);
    }
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        if (kHighControls[i] == code) {
            return static_cast<unsigned char>(0x80 + i);
        }
    }
    return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t code)
{
    // Example: U+00E9 takes the second branch: 0xC0 | (0xE9 >> 6) = 0xC3, then 0x80 | (0xE9 &
    // 0x3F) = 0xA9.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Decodes one UTF-8 character at pos; returns nullopt (and advances one byte) when malformed.
std::optional<char32_t> DecodeUtf8(std::string_view text, std::size_t& pos)
{
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        ++pos;
        return std::nullopt;
    }
    // A sequence cut short by the end of the text is malformed; only its lead byte is skipped.
    if (pos + length > text.size()) {
        ++pos;
        return std::nullopt;
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(text[pos + i]);
        if ((next & 0xC0) != 0x80) {
            ++pos;
            return std::nullopt;
        }
        code = (code << 6) | (next & 0x3F);
    }
    // minimum rejects overlong forms: C0 80 decodes to 0, below 0x80, so it fails instead of
    // passing as a NUL.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        ++pos;
        return std::nullopt;
    }
    pos += length;
    return code;
}

// The lower-case letter of an upper-case letter of Windows-1252; other characters unchanged.
char32_t LowerLetter(char32_t code)
{
    // 0xC0..0xDE except 0xD7 (the multiplication sign) are upper-case letters lying 0x20 below
    // their lower case: 0xC9 (É) becomes 0xE9 (é).
    if ((code >= 'A' && code <= 'Z') || (code >= 0xC0 && code <= 0xDE && code != 0xD7)) {
        return code + 0x20;
    }
    switch (code) {
    case 0x0160: return 0x0161; // S caron
    case 0x0152: return 0x0153; // OE
    case 0x017D: return 0x017E; // Z caron
    case 0x0178: return 0x00FF; // Y diaeresis
    default: return code;
    }
}

// The character at pos folded to lower case, advancing past it; a malformed byte becomes a
// value above every code point, so that it equals only itself.
char32_t FoldedAt(std::string_view text, std::size_t& pos)
{
    const auto byte = static_cast<unsigned char>(text[pos]);
    const auto code = DecodeUtf8(text, pos);
    // 0x110000 + byte lies above U+10FFFF, so a malformed byte sorts after every character and
    // matches only the same byte.
    return code ? LowerLetter(*code) : 0x110000 + byte;
}

} // namespace

std::string TextCodec::ToAnsi(std::string_view utf8)
{
    if (IsAscii(utf8)) {
        return std::string(utf8);
    }
    std::string out;
    // Output never outgrows the input: each character or malformed byte consumed yields exactly
    // one byte.
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const auto code = DecodeUtf8(utf8, pos);
        const auto byte = code ? AnsiByteOf(*code) : std::nullopt;
        out += byte ? static_cast<char>(*byte) : '?';
    }
    return out;
}

std::string_view TextCodec::ToAnsi(std::string_view utf8, std::string& storage)
{
    if (IsAscii(utf8)) {
        // The view is of utf8 or of storage, valid only while that one lives unchanged.
        return utf8;
    }
    storage = ToAnsi(utf8);
    return storage;
}

std::string TextCodec::FromAnsi(std::string&& ansi)
{
    return IsAscii(ansi) ? std::move(ansi) : FromAnsi(std::string_view(ansi));
}

std::string TextCodec::FromAnsi(std::string_view ansi)
{
    if (IsAscii(ansi)) {
        return std::string(ansi);
    }
    std::string out;
    // Each byte from 0x80 takes two or three UTF-8 bytes; the reserve is a first guess and the
    // string still grows past it.
    out.reserve(ansi.size() + ansi.size() / 4);
    for (const char c : ansi) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out += c;
        } else if (byte < 0xA0) {
            AppendUtf8(out, kHighControls[byte - 0x80]);
        } else {
            AppendUtf8(out, byte);
        }
    }
    return out;
}

std::u32string TextCodec::Lacking(std::string_view utf8)
{
    std::u32string lacking;
    if (IsAscii(utf8)) {
        return lacking;
    }
    std::unordered_set<char32_t> met;
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        // U+FFFD is itself lacking from the code page, so malformed input lists it once.
        const char32_t code = DecodeUtf8(utf8, pos).value_or(U'\uFFFD');
        if (!AnsiByteOf(code) && met.insert(code).second) {
            lacking += code;
        }
    }
    return lacking;
}

std::string TextCodec::Composed(std::string_view utf8)
{
    if (IsAscii(utf8)) {
        return std::string(utf8);
    }
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))
        .normalized(QString::NormalizationForm_C)
        .toStdString();
}

std::string TextCodec::ToUtf8(std::u32string_view characters)
{
    std::string out;
    for (const char32_t code : characters) {
        AppendUtf8(out, code);
    }
    return out;
}

bool TextCodec::IsValidUtf8(std::string_view bytes)
{
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        // Most of a text is ASCII, which needs no decoding: whole definitions are checked.
        if (static_cast<unsigned char>(bytes[pos]) < 0x80) {
            ++pos;
        } else if (!DecodeUtf8(bytes, pos)) {
            return false;
        }
    }
    return true;
}

std::size_t TextCodec::CharacterCount(std::string_view utf8)
{
    std::size_t count = 0;
    for (const char c : utf8) {
        // Counts every byte but continuation bytes (10xxxxxx): "é" as C3 A9 counts 1; a stray
        // continuation byte counts none.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

std::string TextCodec::Lower(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        const std::size_t start = pos;
        if (const auto code = DecodeUtf8(utf8, pos)) {
            AppendUtf8(out, LowerLetter(*code));
        } else {
            // DecodeUtf8 stepped one byte past the malformed one; that byte is copied as it is.
            out += utf8[start];
        }
    }
    return out;
}

int TextCodec::CompareIgnoringCase(std::string_view left, std::string_view right)
{
    std::size_t l = 0;
    std::size_t r = 0;
    while (l < left.size() && r < right.size()) {
        const char32_t a = FoldedAt(left, l);
        const char32_t b = FoldedAt(right, r);
        if (a != b) {
            return a < b ? -1 : 1;
        }
    }
    const bool leftDone = l == left.size();
    const bool rightDone = r == right.size();
    // A text that ends first, the rest equal, sorts first: "abc" against "ABCd" gives -1.
    return leftDone == rightDone ? 0 : (leftDone ? -1 : 1);
}
