#include "platform/files/MappedFile.h"

#include "platform/runtime/RuntimeError.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

MappedFile::MappedFile(const std::string& path)
{
    // Opened without waiting, so that a named pipe in the file's place never blocks.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        const bool missing = descriptor < 0 && errno == ENOENT;
        if (descriptor >= 0) {
            ::close(descriptor);
        }
        throw RuntimeError(missing || descriptor >= 0 ? Errors::FileNotFound : Errors::PathFileAccess, "Picture.Load",
                           path, {path});
    }
    size_ = static_cast<std::size_t>(status.st_size);
    if (size_ > 0) {
        address_ = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, descriptor, 0);
    }
    ::close(descriptor);
    if (address_ == MAP_FAILED) {
        address_ = nullptr;
        size_ = 0;
        throw RuntimeError(Errors::PathFileAccess, "Picture.Load", path, {path});
    }
}

MappedFile::~MappedFile()
{
    if (address_ != nullptr) {
        ::munmap(address_, size_);
    }
}
