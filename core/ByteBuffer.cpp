/*
 * Backs the buffer with memory from calloc and realloc, released by free, so that Resize can hand
 * the block to realloc and grow it in place; bytes gained are zeroed.
 */
#include "core/ByteBuffer.h"

#include <cstdlib>
#include <cstring>
#include <new>

void ByteBuffer::Free::operator()(std::uint8_t* block) const
{
    std::free(block);
}

void ByteBuffer::Resize(std::size_t size, bool keep)
{
    if (!keep) {
        // Asks for one byte when size is 0, so a null result means the allocation failed and not
        // that the block is empty.
        data_.reset(static_cast<std::uint8_t*>(std::calloc(size == 0 ? 1 : size, 1)));
        if (!data_) {
            throw std::bad_alloc();
        }
        size_ = size;
        return;
    }
    auto* block = static_cast<std::uint8_t*>(std::realloc(data_.get(), size == 0 ? 1 : size));
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    (void)data_.release(); // realloc took over the old block
    data_.reset(block);
    if (size > size_) {
        std::memset(block + size_, 0, size - size_);
    }
    size_ = size;
}
