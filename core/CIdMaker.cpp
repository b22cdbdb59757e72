/*
 * Each id is a new GUID from Guid::NewHex.
 */
#include "core/CIdMaker.h"

#include "platform/runtime/Guid.h"

std::string CIdMaker::GenerateId() const
{
    return Guid::NewHex();
}
