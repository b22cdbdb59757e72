/*
 * Inflates one zlib stream across calls, each reporting how much of the input it consumed and how
 * much output it wrote. A failed zlib setup makes every call return nothing. Once the stream's end
 * has been seen, every later call returns an empty step.
 */
#include "platform/files/Inflater.h"

#include <algorithm>
#include <limits>
#include <zlib.h>

Inflater::Inflater() : stream_(std::make_unique<z_stream_s>())
{
    ready_ = inflateInit(stream_.get()) == Z_OK;
}

Inflater::~Inflater()
{
    if (ready_) {
        inflateEnd(stream_.get());
    }
}

std::optional<Inflater::Step> Inflater::Inflate(std::span<const std::uint8_t> input, std::span<std::uint8_t> output)
{
    if (!ready_) {
        return std::nullopt;
    }
    if (ended_) {
        return Step{};
    }
    // Spans longer than zlib's unsigned counts are cut to the largest count; the caller offers the
    // unconsumed rest again, so nothing is lost.
    constexpr std::size_t kMost = std::numeric_limits<uInt>::max();
    stream_->next_in = const_cast<Bytef*>(input.data());
    stream_->avail_in = static_cast<uInt>(std::min(input.size(), kMost));
    stream_->next_out = output.data();
    stream_->avail_out = static_cast<uInt>(std::min(output.size(), kMost));
    const uInt offered = stream_->avail_in;
    const uInt room = stream_->avail_out;
    const int result = inflate(stream_.get(), Z_NO_FLUSH);
    if (result == Z_STREAM_END) {
        ended_ = true;
    } else if (result != Z_OK && result != Z_BUF_ERROR) {
        return std::nullopt;
    }
    return Step{offered - stream_->avail_in, room - stream_->avail_out};
}
