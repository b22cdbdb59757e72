#pragma once
// A zero-initialised byte block that grows in place where the allocator can (large blocks
// are remapped rather than copied), so a writer that keeps growing stays linear in time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

class ByteBuffer {
public:
    std::size_t Size() const { return size_; }
    std::uint8_t* Data() { return data_.get(); }
    const std::uint8_t* Data() const { return data_.get(); }
    std::span<const std::uint8_t> Bytes() const { return {data_.get(), size_}; }

    // New bytes are 0; with keep false every byte is 0. Raises std::bad_alloc on failure.
    void Resize(std::size_t size, bool keep);

private:
    struct Free {
        void operator()(std::uint8_t* block) const;
    };
    std::unique_ptr<std::uint8_t, Free> data_;
    std::size_t size_ = 0;
};
