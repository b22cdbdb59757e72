/*
 * Turns the raw texts of a module definition into values: numbers read from a leading numeric
 * prefix, #RRGGBB colours, booleans, version checks, module ids, member keys and picture sides. It
 * also checks the texts that game files store in Windows-1252 against byte bounds and storable
 * characters. Each fault comes with a short subject and a context that names the element by its
 * first 40 characters. Number is the common path: WholeNumber, SingleNumber, AcceptsMinVersion and
 * AcceptsFormatVersion go through it, and Boolean reuses its scanner to demand that the whole text
 * is a number.
 */
#include "core/ModuleDefinitionValues.h"

#include "core/RecordText.h"
#include "core/RoundToLong.h"
#include "platform/text/TextCodec.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <vector>

namespace {

bool IsWhiteSpace(char c)
{
    // Only these four count as blanks; other control characters and non-ASCII spaces are kept by
    // Trim and stop Number's skip.
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// -1 marks a character that is no hex digit; HtmlColorToLong refuses the colour on it.
int HexValue(char c)
{
    if (IsDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The length of the number that starts the text (sign, digits, point, exponent); 0 when
// no digit is found.
std::size_t NumberLength(std::string_view text)
{
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        ++pos;
    }
    // Digits before and after the point are counted together, so ".5" and "5." are numbers but "."
    // or "-" alone give 0.
    std::size_t digits = 0;
    while (pos < text.size() && IsDigit(text[pos])) {
        ++pos;
        ++digits;
    }
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        while (pos < text.size() && IsDigit(text[pos])) {
            ++pos;
            ++digits;
        }
    }
    if (digits == 0) {
        return 0;
    }
    // An exponent counts only when digits follow it.
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        std::size_t exponent = pos + 1;
        if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-')) {
            ++exponent;
        }
        if (exponent < text.size() && IsDigit(text[exponent])) {
            while (exponent < text.size() && IsDigit(text[exponent])) {
                ++exponent;
            }
            // The exponent joins the number only here: "2e5x" gives 3, while "2e" or "2e+" gives
            // 1, leaving the dangling exponent out.
            pos = exponent;
        }
    }
    return pos;
}

// The value of a number text as NumberLength found it.
double ValueOf(std::string_view number)
{
    // The number is never empty here, since callers pass only a nonzero NumberLength. The sign is
    // taken off because std::from_chars accepts a leading '-' but never '+', and the value is
    // negated at the end.
    const bool negative = number.front() == '-';
    if (number.front() == '+' || number.front() == '-') {
        number.remove_prefix(1);
    }
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range) {
        // Too large, or so small that it is 0.
        const std::size_t exponent = number.find_first_of("eE");
        // A negative exponent means underflow: "1e-999" becomes 0, while "1e999" becomes infinity.
        const bool tiny =
            exponent != std::string_view::npos && exponent + 1 < number.size() && number[exponent + 1] == '-';
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

// A text in a report: its first characters, so that a report stays short whatever the text.
std::string TextHead(std::string_view key)
{
    // Characters are counted by their UTF-8 lead bytes (any byte not of the form 10xxxxxx), so the
    // cut never splits a multibyte character. A 41st character leaves the first 40 followed by
    // "...".
    constexpr std::size_t kHeadCharacters = 40;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < key.size(); ++i) {
        const bool startsCharacter = (static_cast<unsigned char>(key[i]) & 0xC0) != 0x80;
        if (startsCharacter && ++characters > kHeadCharacters) {
            return std::string(key.substr(0, i)) + "...";
        }
    }
    return std::string(key);
}

} // namespace

std::string ModuleDefinitionValues::Trim(std::string_view text)
{
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsWhiteSpace(text.back())) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

double ModuleDefinitionValues::Number(std::string_view text)
{
    // Leading blanks are skipped and the scan stops after the number, so "12px" gives 12 and "
    // -3.5e2 " gives -350. A text with no leading number, "" included, gives 0.
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    const std::size_t length = NumberLength(text);
    return length == 0 ? 0.0 : ValueOf(text.substr(0, length));
}

std::int32_t ModuleDefinitionValues::WholeNumber(std::string_view text)
{
    // The rounding and any range handling are RoundToLong's.
    return RoundToLong(Number(text));
}

float ModuleDefinitionValues::SingleNumber(std::string_view text)
{
    return static_cast<float>(Number(text));
}

std::int32_t ModuleDefinitionValues::HtmlColorToLong(std::string_view text)
{
    const std::string trimmed = Trim(text);
    // Only the exact form #RRGGBB after trimming is read: "#FFF", "FF0000" or a bad digit give 0,
    // the same value as black.
    if (trimmed.size() != 7 || trimmed[0] != '#') {
        return 0;
    }
    std::int32_t channels[3] = {};
    for (int channel = 0; channel < 3; ++channel) {
        const int high = HexValue(trimmed[static_cast<std::size_t>(1 + channel * 2)]);
        const int low = HexValue(trimmed[static_cast<std::size_t>(2 + channel * 2)]);
        if (high < 0 || low < 0) {
            return 0;
        }
        channels[channel] = high * 16 + low;
    }
    // Red is packed lowest, so "#FF8000" gives 255 + 256 * 128 + 0 = 33023.
    return channels[0] + 256 * channels[1] + 65536 * channels[2];
}

std::optional<bool> ModuleDefinitionValues::Boolean(std::string_view text)
{
    const std::string trimmed = Trim(text);
    // The words are compared ignoring case, so "TRUE" is true. Any other text must be a number
    // with nothing after it and is true when nonzero: "0.0" is false, "2" is true, and "yes" or
    // "1x" give no value.
    if (TextCodec::CompareIgnoringCase(trimmed, "true") == 0) {
        return true;
    }
    if (TextCodec::CompareIgnoringCase(trimmed, "false") == 0) {
        return false;
    }
    // The empty check is needed: an empty text has a NumberLength of 0, equal to its size, and
    // would otherwise reach ValueOf, which reads its first character.
    if (trimmed.empty() || NumberLength(trimmed) != trimmed.size()) {
        return std::nullopt;
    }
    return ValueOf(trimmed) != 0.0;
}

bool ModuleDefinitionValues::AcceptsMinVersion(std::string_view text, int major, int minor, int revision)
{
    // Only a wholly empty text is refused; an empty or non-numeric part later reads as 0.
    if (text.empty()) {
        return false;
    }
    // Splits on every point and keeps empty parts, so "1..2" gives "1", "" and "2".
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t point = text.find('.', start);
        parts.push_back(text.substr(start, point == std::string_view::npos ? std::string_view::npos : point - start));
        if (point == std::string_view::npos) {
            break;
        }
        start = point + 1;
    }
    const int program[3] = {major, minor, revision};
    // The first part that differs decides. Equal parts, a missing minor or revision, and any parts
    // past the third all accept. With program 2.1.0, "2.1.5" is refused at the third part, "2.0.9"
    // is accepted at the second, and "2" is accepted.
    for (std::size_t i = 0; i < parts.size() && i < 3; ++i) {
        const double wanted = Number(parts[i]);
        if (wanted > program[i]) {
            return false;
        }
        if (wanted < program[i]) {
            return true;
        }
    }
    return true;
}

bool ModuleDefinitionValues::AcceptsFormatVersion(std::string_view text)
{
    // Read with Number, so a blank or non-numeric text counts as 0 and passes; only a number above
    // kFormatVersion is refused.
    return Number(text) <= kFormatVersion;
}

std::string ModuleDefinitionValues::ModuleId(bool installed, std::string_view uniqueId, std::string_view version)
{
    // The prefix matches FileExtension, and the parts are joined untrimmed and unchecked: (true,
    // "abc", "1.0") gives "qxm_abc_v1.0".
    return (installed ? "qxm_" : "xkd_") + std::string(uniqueId) + "_v" + std::string(version);
}

std::string ModuleDefinitionValues::FileExtension(bool installed)
{
    return installed ? "qxm" : "xkd";
}

namespace {

// Nothing when a game file keeps the text whole; else "<subject> is too long." or "<subject>
// has a character that Windows-1252 lacks.", in the context of what names the text, and
// the bound or the characters.
std::optional<ModuleDefinitionValues::TextFault> CheckStoredText(const std::string& subject, const std::string& named,
                                                                 std::string_view text, std::size_t maxBytes)
{
    // The length is measured on the converted bytes, not on the input. It is tested first, so an
    // overlong text with unstorable characters is reported only as too long.
    std::string storage;
    const std::size_t bytes = TextCodec::ToAnsi(text, storage).size();
    if (bytes > maxBytes) {
        return ModuleDefinitionValues::TextFault{subject + " is too long.", named + ": " + std::to_string(bytes) +
                                                                                " bytes in Windows-1252, at most " +
                                                                                std::to_string(maxBytes)};
    }
    if (const std::u32string unkept = RecordText::Rule()->Unkept(text); !unkept.empty()) {
        return ModuleDefinitionValues::TextFault{subject + " has a character that Windows-1252 lacks.",
                                                 named + ": " + RecordText::Named(unkept)};
    }
    return std::nullopt;
}

} // namespace

std::optional<ModuleDefinitionValues::TextFault> ModuleDefinitionValues::CheckKey(std::string_view what,
                                                                                  std::string_view key)
{
    return CheckStoredText("Id", std::string(what) + " \"" + TextHead(key) + "\"", key, kMaxKeyBytes);
}

std::optional<ModuleDefinitionValues::TextFault>
ModuleDefinitionValues::CheckTextTokenLabel(std::string_view tokenId, std::string_view defaultText,
                                            std::string_view caption)
{
    // The label is default_text when that is not empty, else the caption. The context names which
    // of the two was checked, so an empty default_text with an overlong caption reports the
    // caption.
    const bool captioned = defaultText.empty();
    const std::string_view label = captioned ? caption : defaultText;
    const std::string named = std::string(captioned ? "caption" : "default_text") + " \"" + TextHead(label) +
                              "\" of token_id \"" + TextHead(tokenId) + "\"";
    return CheckStoredText("Label", named, label, kMaxLabelBytes);
}

std::string ModuleDefinitionValues::KeptTextTokenLabel(std::string_view defaultText, std::string_view caption)
{
    const std::string_view label = defaultText.empty() ? caption : defaultText;
    // Gives what a game file would keep: the label is converted, cut to kMaxLabelBytes converted
    // bytes and converted back, so an overlong label loses its end.
    std::string stored = TextCodec::ToAnsi(label);
    stored.resize(std::min(stored.size(), kMaxLabelBytes));
    return TextCodec::FromAnsi(std::move(stored));
}

std::optional<ModuleDefinitionValues::TextFault>
ModuleDefinitionValues::CheckTokenIds(const std::vector<std::string>& ids)
{
    // Maps each id to its first 1-based position; the keys are views into ids, which outlive the
    // map. The empty test comes first, so two empty ids report "Id is empty." for the first. Ids
    // a, b, a report tokens 1 and 3.
    std::unordered_map<std::string_view, std::size_t> first;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        const std::string position = std::to_string(i + 1);
        if (ids[i].empty()) {
            return TextFault{"Id is empty.", "token_id of token " + position};
        }
        if (const auto [earlier, added] = first.try_emplace(ids[i], i + 1); !added) {
            return TextFault{"Id is used by two tokens.", "token_id \"" + TextHead(ids[i]) + "\" of tokens " +
                                                              std::to_string(earlier->second) + " and " + position};
        }
    }
    return std::nullopt;
}

std::string ModuleDefinitionValues::MemberName(std::string_view text)
{
    return TextCodec::Lower(Trim(text));
}

std::string ModuleDefinitionValues::MemberKey(std::string_view text)
{
    std::string key = MemberName(text);
    std::replace(key.begin(), key.end(), '/', '\\');
    return key;
}

int ModuleDefinitionValues::MostPictureSide(std::string_view element)
{
    // Palette elements take one bound for a written picture and another for the shown one; every
    // other element uses the unit bound for both.
    return element.starts_with("pallet_") ? kMaxWrittenPalletSide : kMaxUnitSide;
}

int ModuleDefinitionValues::MostShownSide(std::string_view element)
{
    return element.starts_with("pallet_") ? kMaxPalletSide : kMaxUnitSide;
}

std::optional<std::string> ModuleDefinitionValues::PictureSideRefusal(std::string_view element, std::int32_t side)
{
    const int most = MostPictureSide(element);
    // A negative side is refused as well as one over the bound; 0 is allowed.
    if (side >= 0 && side <= most) {
        return std::nullopt;
    }
    const char* picture = element.starts_with("pallet_") ? "a palette picture side" : "a unit picture side";
    return std::string(element) + " is " + std::to_string(side) + " pixels; " + picture + " may be 0 to " +
           std::to_string(most) + " pixels";
}

ModuleDefinitionValues::PictureSize ModuleDefinitionValues::ShownPictureSize(std::int32_t width, std::int32_t height,
                                                                             int mostSide)
{
    // A negative size counts as 0. The sizes are widened to 64 bits so that side * mostSide cannot
    // overflow.
    const std::int64_t w = std::max(width, 0);
    const std::int64_t h = std::max(height, 0);
    const std::int64_t larger = std::max(w, h);
    if (larger <= mostSide) {
        return {static_cast<std::int32_t>(w), static_cast<std::int32_t>(h)};
    }
    // A side of 0 stays the first picture's own, within the bound; another keeps its share
    // of the larger one, and at least a pixel.
    const auto scaled = [&](std::int64_t side) {
        // Each side is scaled by mostSide / larger, rounded half up, so the larger side becomes
        // mostSide exactly. With a bound of 64, 200 x 50 gives 64 x 16, since (50 * 64 + 100) /
        // 200 = 16. 1000 x 1 gives 64 x 1, the 0 it rounds to being raised to 1.
        return side == 0
                   ? 0
                   : static_cast<std::int32_t>(std::max<std::int64_t>((side * mostSide + larger / 2) / larger, 1));
    };
    return {scaled(w), scaled(h)};
}
