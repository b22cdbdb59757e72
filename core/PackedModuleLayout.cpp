/*
 * Writes and reads the header and directory entries of a packed module. Each field goes in the
 * same order on both sides: the header's directory length before its packed length, and an entry's
 * name before its offset, stored size and unpacked size.
 */
#include "core/PackedModuleLayout.h"

#include "core/COutputStream.h"
#include "core/CRecordReader.h"

void PackedModuleLayout::WriteHeader(COutputStream& stream, const Header& header)
{
    stream.WriteLong(header.DirectoryLength);
    stream.WriteLong(header.PackedDirectoryLength);
}

PackedModuleLayout::Header PackedModuleLayout::ReadHeader(CRecordReader& reader)
{
    Header header;
    header.DirectoryLength = reader.ReadLong();
    header.PackedDirectoryLength = reader.ReadLong();
    return header;
}

void PackedModuleLayout::WriteEntry(COutputStream& stream, const Entry& entry)
{
    stream.WriteSmallString(entry.Name);
    stream.WriteLong(entry.Offset);
    stream.WriteLong(entry.CompSize);
    stream.WriteLong(entry.OrigSize);
}

PackedModuleLayout::Entry PackedModuleLayout::ReadEntry(CRecordReader& reader)
{
    Entry entry;
    // The name is read first because its length byte decides where the three Longs start.
    entry.Name = reader.ReadSmallString();
    entry.Offset = reader.ReadLong();
    entry.CompSize = reader.ReadLong();
    entry.OrigSize = reader.ReadLong();
    return entry;
}
