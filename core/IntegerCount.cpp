/*
 * Narrows a 64-bit count to a 16-bit Integer, raising an overflow error instead of wrapping.
 */
#include "core/IntegerCount.h"

#include "platform/runtime/RuntimeError.h"

#include <limits>

std::int16_t IntegerCount(std::int64_t count, const std::string& source, std::string_view what)
{
    // Negative counts are refused too: 32767 passes and 32768 raises.
    if (count < 0 || count > std::numeric_limits<std::int16_t>::max()) {
        throw RuntimeError(Errors::Overflow, source,
                           "too many " + std::string(what) + " (" + std::to_string(count) + ")");
    }
    return static_cast<std::int16_t>(count);
}
