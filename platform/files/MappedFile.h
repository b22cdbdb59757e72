#pragma once
// A file's bytes, mapped rather than read: a large picture's bytes stay the file's, not the
// program's memory.
#include <cstddef>
#include <span>
#include <string>

class MappedFile {
public:
    // Maps the whole file; raises 53 when it is no regular file, 75 when it cannot be read.
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const std::byte> Bytes() const { return {static_cast<const std::byte*>(address_), size_}; }

private:
    void* address_ = nullptr;
    std::size_t size_ = 0;
};
