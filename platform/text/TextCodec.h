#pragma once
// Text as stored in files: Windows-1252, one byte per character, whatever the locale.
// In memory the program keeps UTF-8.
#include <string>
#include <string_view>

class TextCodec {
public:
    // UTF-8 to Windows-1252; a character the code page lacks (or a malformed
    // UTF-8 sequence) becomes "?". ASCII, the same in both, is copied unconverted.
    static std::string ToAnsi(std::string_view utf8);
    // The same as a view: of the text itself when it is ASCII, so that the usual case copies
    // nothing, else of its conversion, kept in storage.
    static std::string_view ToAnsi(std::string_view utf8, std::string& storage);
    // Windows-1252 to UTF-8. The five bytes the code page leaves undefined map to
    // the C1 control characters of the same value, so every byte survives a round trip.
    static std::string FromAnsi(std::string_view ansi);
    // The same, taking the text over: plain ASCII, as most is, is kept as it is.
    static std::string FromAnsi(std::string&& ansi);
    // The characters of a UTF-8 text that the code page lacks, each once, in the order met; a
    // malformed sequence counts as U+FFFD. Empty when the code page holds the whole text.
    static std::u32string Lacking(std::string_view utf8);
    // The text with each letter and the marks that follow it joined into one character
    // where Unicode has one (its composed form, NFC), as a keyboard gives them: some
    // clipboards give "e" and a combining acute apart, and only the joined "é" (U+00E9) is
    // a character of the code page. A malformed sequence becomes U+FFFD.
    static std::string Composed(std::string_view utf8);
    // Characters as UTF-8.
    static std::string ToUtf8(std::u32string_view characters);
    // True when the bytes are well-formed UTF-8.
    static bool IsValidUtf8(std::string_view bytes);
    // The text with the upper-case letters of Windows-1252 in lower case; every other
    // character (and any malformed byte) is kept as it is.
    static std::string Lower(std::string_view utf8);
    // Compares two texts without regard to case, the letters folded as Lower folds them
    // whatever the locale: below, equal to or above 0. Characters are ordered by their
    // code points; a malformed byte equals only itself and sorts after every character.
    static int CompareIgnoringCase(std::string_view left, std::string_view right);
    // The number of characters (code points) of a UTF-8 text.
    static std::size_t CharacterCount(std::string_view utf8);
};
