#pragma once
// The compiler's record of one member to pack: the file its bytes come from, the name it
// gets in the directory and where its stored bytes lie in the data area.
#include <cstdint>
#include <string>

class CFile {
public:
    std::string Name;          // path of the source file to read
    std::string ExportAs;      // member name written to the directory
    std::int32_t OrigSize = 0; // size of the source file in bytes
    std::int32_t Offset = 0;   // position in the data area, from 1
    std::int32_t CompSize = 0; // stored size: OrigSize when raw, less when compressed
    std::int32_t Index = 0;    // position in the list, kept up to date by the sort
};
