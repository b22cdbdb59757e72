#pragma once
// One zlib stream inflated piece by piece, so that a reader that needs only the start of
// a member stops there: neither the rest of the stream nor its output is ever produced.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

struct z_stream_s;

class Inflater {
public:
    struct Step {
        std::size_t consumed = 0; // bytes of the input used
        std::size_t produced = 0; // bytes written to the start of the output
    };

    Inflater();
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Inflates what it can of the input into the output; nothing when the stream is
    // damaged. Input that it did not consume is to be offered again.
    std::optional<Step> Inflate(std::span<const std::uint8_t> input, std::span<std::uint8_t> output);
    // The stream has ended: no more output will come.
    bool Ended() const { return ended_; }

private:
    std::unique_ptr<z_stream_s> stream_;
    bool ready_ = false;
    bool ended_ = false;
};
