#include "platform/runtime/Guid.h"

#include <QRandomGenerator>

#include <array>
#include <cstdint>
#include <random>

namespace {

// A generator seeded with 256 bits from the system's random source. A game read from a
// file asks for tens of thousands of ids; fetching each from the system would cost more
// than reading the game itself.
std::mt19937_64& Generator()
{
    static thread_local std::mt19937_64 generator = [] {
        std::array<std::uint32_t, 8> seed{};
        QRandomGenerator::system()->fillRange(seed.data(), seed.size());
        std::seed_seq sequence(seed.begin(), seed.end());
        return std::mt19937_64(sequence);
    }();
    return generator;
}

} // namespace

std::string Guid::NewHex()
{
    std::array<std::uint8_t, 16> uuid{};
    for (std::size_t half = 0; half < 2; ++half) {
        std::uint64_t bits = Generator()();
        for (std::size_t i = 0; i < 8; ++i, bits >>= 8) {
            uuid[8 * half + i] = static_cast<std::uint8_t>(bits);
        }
    }
    uuid[6] = static_cast<std::uint8_t>((uuid[6] & 0x0F) | 0x40); // version 4: random
    uuid[8] = static_cast<std::uint8_t>((uuid[8] & 0x3F) | 0x80); // the standard variant
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string hex(32, '0');
    for (std::size_t i = 0; i < uuid.size(); ++i) {
        hex[2 * i] = kDigits[uuid[i] >> 4];
        hex[2 * i + 1] = kDigits[uuid[i] & 0x0F];
    }
    return hex;
}
