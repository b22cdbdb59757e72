#pragma once
// Where a token's picture goes so that its click region is centred on a point of the map:
// the point less the region's left and half its width (x), less its top and half its height
// (y), halves truncated towards zero. A region 9 pixels wide is centred with an offset of 4.
#include "actions/CMapPoint.h"

#include <cstdint>

class IToken;

class CClickRegion {
public:
    // Held within 32 bits, whatever the module says of the region.
    static CMapPoint CentredAt(const IToken& token, std::int32_t x, std::int32_t y);
};
