#pragma once
// Globally unique ids: version 4 GUIDs from a generator seeded by the system's random source.
#include <string>

class Guid {
public:
    // 32 upper-case hexadecimal digits of a new GUID, in the order of its standard text
    // form without the dashes.
    static std::string NewHex();
};
