/*
 * Computes the corner that centres a token's click region on a map point, one axis at a time
 * through Centred.
 */
#include "board/CClickRegion.h"

#include "model/IToken.h"

#include <algorithm>
#include <limits>

namespace {

std::int32_t Centred(std::int32_t point, std::int32_t regionStart, std::int32_t regionSize)
{
    // In 64 bits so the subtraction cannot overflow before the clamp. With a point of 100, a
    // region starting at 2 and 9 wide, the corner is 100 - 2 - 4 = 94.
    const std::int64_t corner = std::int64_t{point} - regionStart - regionSize / 2;
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(corner, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

CMapPoint CClickRegion::CentredAt(const IToken& token, std::int32_t x, std::int32_t y)
{
    return {Centred(x, token.RegionLeft(), token.RegionWidth()), Centred(y, token.RegionTop(), token.RegionHeight())};
}
