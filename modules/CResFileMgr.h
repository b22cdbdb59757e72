#pragma once
// The reader of one packed module file: reads its directory once, finds members by name
// and extracts them, inflated, into hidden files of the cache folder. The file is
// untrusted: every size is checked before use, and member names are only keys, never
// paths. A game of the module holds the file open (KeepOpen), so that what it reads comes
// from the file it began with, whatever becomes of the path; a file written in place
// meanwhile is noticed before a member is read from it, and the read refused as changed
// while in use. Destroying the reader deletes exactly the files it extracted.
#include "core/PackedModuleLayout.h"
#include "platform/files/FileSystem.h"
#include "platform/files/ReadOnlyFile.h"
#include "platform/pictures/Picture.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class CInputStream;
class CRecordReader;
class CZlib;
class FileChangedInUse;

class CResFileMgr {
public:
    // Reads the directory of folder + file name; creates the cache folder when missing.
    // A file that cannot be opened, or whose header or directory is damaged, raises.
    CResFileMgr(std::string resFile, std::string resDir, std::shared_ptr<const CZlib> zlib);
    ~CResFileMgr();
    CResFileMgr(const CResFileMgr&) = delete;
    CResFileMgr& operator=(const CResFileMgr&) = delete;

    const std::string& FileName() const { return resFile_; }
    const std::string& Directory() const { return resDir_; }
    // The cache folder the members are extracted to, with its trailing "/".
    const std::string& CacheDir() const { return cacheDir_; }

    // Makes sure a hidden file of the cache folder holds the member's bytes and returns
    // its name relative to the cache folder; "" when the module file has no such member.
    // Names are compared as member keys: trimmed, ignoring case, "/" and "\" alike. A
    // member whose last extraction still exists is not extracted again. A damaged member
    // or a failed write raises.
    std::string UnpackFile(const std::string& name);
    // The first maxLength bytes of the member, or all of it when it is shorter, inflated no
    // further than that and read in pieces, so that the cost is that of the part asked for;
    // nothing when the module file has no such member. A damaged member raises.
    std::optional<std::string> UnpackStart(const std::string& name, std::int64_t maxLength) const;
    // Opens the module file for as long as the result is held: every member is read from that
    // one open file meanwhile. A file that is no longer the one whose directory was read has
    // its directory read again. Raises as the constructor does.
    std::shared_ptr<const ReadOnlyFile> KeepOpen();
    // Whether the directory lists a member of the name.
    bool HasMember(const std::string& name) const { return FindEntry(name) >= 0; }
    // Raises as UnpackImage does for a missing member or one whose start is no picture's,
    // inflating no more than that start.
    void CheckImage(const std::string& name) const;
    // Loads the member as a picture for the use, leaving no file behind. A missing member, one
    // that is no whole picture and one that costs more to decode than the use allows raise.
    std::shared_ptr<Picture> UnpackImage(const std::string& name, const PictureUse& use = PictureUse::Whole());

private:
    // A directory entry with the name under which its member was last extracted.
    struct Entry : PackedModuleLayout::Entry {
        std::string Alias;
    };

    // Folder and file name.
    std::string FilePath() const;
    // The file that a game holds open, else the file at the path opened for one read, which
    // must be the one whose directory was read.
    std::shared_ptr<const ReadOnlyFile> File(const char* source) const;
    // The failure of a read from a module file that is no longer the one whose directory was
    // read: written in place, or another file at the path.
    static FileChangedInUse Changed(const ReadOnlyFile& file, const char* source);
    // Fills the buffer from the file at the offset; raises for a file changed in place before
    // or while it was read, and for one that ends first.
    static void ReadStored(const ReadOnlyFile& file, std::int64_t offset, std::span<std::uint8_t> buffer,
                           const Entry& entry, const char* source);
    void LoadDirectory(const ReadOnlyFile& file);
    static void CheckEntry(const CRecordReader& reader, const Entry& entry, std::int64_t dataLength);
    // Index of the entry (0-based), -1 when there is none.
    int FindEntry(const std::string& name) const;
    std::shared_ptr<CInputStream> ReadMember(const Entry& entry, const char* source) const;
    void DeleteCachedFile(const std::string& path) const;
    void ClearCache();

    std::string resFile_;
    std::string resDir_;
    std::string cacheDir_;
    std::shared_ptr<const CZlib> zlib_;
    std::vector<Entry> entries_;
    std::int64_t dataStart_ = 0; // file offset, from 0, of the first byte of the data area
    FileStamp directoryStamp_;   // the file whose directory was read
    std::weak_ptr<const ReadOnlyFile> held_;
};
