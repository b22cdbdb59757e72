#pragma once
// A file's bytes, mapped rather than read: a large picture's bytes stay the file's, not the
// program's memory.
#include <cstddef>
#include <span>
#include <string>

class MappedFile {
public:
    // Maps the whole regular file at the path, opened as ReadOnlyFile opens it and raising
    // as it does, in the name of the source; a file that cannot be mapped raises 75.
    MappedFile(const std::string& path, const std::string& source);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    std::span<const std::byte> Bytes() const { return {static_cast<const std::byte*>(address_), size_}; }

private:
    void* address_ = nullptr;
    std::size_t size_ = 0;
};
