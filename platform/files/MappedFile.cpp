/*
 * Maps a whole file read-only through a ReadOnlyFile opened for it, which raises on missing or
 * irregular files; the destructor drops the mapping.
 */
#include "platform/files/MappedFile.h"

#include "platform/files/ReadOnlyFile.h"
#include "platform/runtime/RuntimeError.h"

#include <sys/mman.h>

MappedFile::MappedFile(const std::string& path, const std::string& source)
{
    const auto file = ReadOnlyFile::Open(path, source);
    size_ = static_cast<std::size_t>(file->Length());
    // mmap refuses a zero length, so an empty file stays unmapped and Bytes gives an empty span.
    if (size_ == 0) {
        return;
    }
    // The mapping outlives the descriptor, which the file closes.
    address_ = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, file->descriptor_, 0);
    if (address_ == MAP_FAILED) {
        address_ = nullptr;
        size_ = 0;
        throw RuntimeError(Errors::PathFileAccess, source, path, {path});
    }
}

MappedFile::~MappedFile()
{
    if (address_ != nullptr) {
        ::munmap(address_, size_);
    }
}
