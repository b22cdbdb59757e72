#include "core/CIdMaker.h"

#include "platform/Guid.h"

std::string CIdMaker::GenerateId() const
{
    return Guid::NewHex();
}
