#include "core/PackedModuleLayout.h"

#include "core/CInputStream.h"
#include "core/COutputStream.h"

void PackedModuleLayout::WriteHeader(COutputStream& stream, const Header& header)
{
    stream.WriteLong(header.DirectoryLength);
    stream.WriteLong(header.PackedDirectoryLength);
}

PackedModuleLayout::Header PackedModuleLayout::ReadHeader(CInputStream& stream)
{
    Header header;
    header.DirectoryLength = stream.ReadLong();
    header.PackedDirectoryLength = stream.ReadLong();
    return header;
}

void PackedModuleLayout::WriteEntry(COutputStream& stream, const Entry& entry)
{
    stream.WriteSmallString(entry.Name);
    stream.WriteLong(entry.Offset);
    stream.WriteLong(entry.CompSize);
    stream.WriteLong(entry.OrigSize);
}

PackedModuleLayout::Entry PackedModuleLayout::ReadEntry(CInputStream& stream)
{
    Entry entry;
    entry.Name = stream.ReadSmallString();
    entry.Offset = stream.ReadLong();
    entry.CompSize = stream.ReadLong();
    entry.OrigSize = stream.ReadLong();
    return entry;
}
