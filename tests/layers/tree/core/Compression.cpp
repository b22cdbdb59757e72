/*
 * Reports zlib's worst-case compressed size for an input of size bytes.
 */
#include "core/CVector.h"
#include "zlib.h"

unsigned long Bound(unsigned long size)
{
    return compressBound(size);
}
