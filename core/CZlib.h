#pragma once
// The gateway to zlib: compresses a writer's whole buffer at level 9 into a new writer,
// and inflates a bare zlib stream into a new reader of a size the caller stored.
// Failures give an empty reference, never a half-filled result.
#include "core/CInputStream.h"
#include "core/COutputStream.h"

#include <memory>

class CZlib {
public:
    std::shared_ptr<COutputStream> Compact(COutputStream& source) const;
    // Inflates the stream at the start of the source's buffer; it must yield exactly
    // uncompressedSize bytes. Bytes after the end of the stream are ignored.
    std::shared_ptr<CInputStream> Decompact(CInputStream& source, std::int32_t uncompressedSize) const;

    // The zlib version in use.
    static const char* Version();
};
