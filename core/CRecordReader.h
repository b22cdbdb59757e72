#pragma once
// Strict reading of records from untrusted bytes: game records, map cache files and the
// directories of module files. Every value must be there in full, so a short or damaged
// record fails at once instead of reading as zeros and empty texts as the stream's own
// reads do. Failures are RuntimeError InvalidFileFormat.
#include <cstdint>
#include <string>
#include <string_view>

class CInputStream;

class CRecordReader {
public:
    // Reports failures as raised by the given member ("Class.Member", a literal); a subject
    // (the file being read, which must outlive the reader) ends every description.
    CRecordReader(CInputStream& stream, const char* source, std::string_view subject = {});

    std::int16_t ReadInteger();
    std::int32_t ReadLong();
    bool ReadBoolean();
    std::string ReadSmallString();
    std::string ReadString();

    // Reads a record's version and fails unless it is one of the two accepted ones.
    std::int16_t ReadVersion(const char* record, std::int16_t first, std::int16_t last);
    // Fails unless count entries of at least minimumBytes each can still follow.
    void RequireRoomFor(std::int64_t count, std::int64_t minimumBytes, const char* what) const;
    // Fails with the description unless every byte of the stream has been read.
    void RequireEnd(const std::string& description) const;

    [[noreturn]] void Fail(const std::string& description) const;

private:
    // The next bytes of the record, which must all be there; the stream moves past them.
    const std::uint8_t* Take(std::int64_t length, const char* what);
    std::string ReadText(std::int64_t length);

    CInputStream& stream_;
    const char* source_;
    std::string_view subject_;
};
