#pragma once
// One situation of the board: units, arrows, name, remarks, free text and a read-only flag.
// A map hands out its units and arrows only while it is locked; when its last lock goes it
// writes them to a cache file of its own and drops its units, and the next first lock
// reads them back. A save copies them from the cache file as they stand. A cache file that
// no longer holds what the map wrote to it (removed, cut short or changed from outside)
// makes the map come back empty, whoever reads it, and the loss is reported (CMapLoss).
#include "core/CGameLimits.h"
#include "core/CVector.h"
#include "core/IHasName.h"
#include "core/IHasUniqueId.h"
#include "model/CMapLoss.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CArrow;
class CInputStream;
class COutputStream;
class CRecordTokens;
class CUnit;
class IToken;

class CMap final : public IHasName, public IHasUniqueId {
public:
    CMap();
    // Removes the map's cache file, or whatever has been put in its place: nothing reads it
    // again.
    ~CMap() override;
    CMap(const CMap&) = delete;
    CMap& operator=(const CMap&) = delete;

    // Sets the ids and fixes the cache file: the cache folder, a new id and ".tmp".
    void Constructor(const std::string& id, const std::string& groupId);

    const std::string& Id() const { return id_; }
    const std::string& GroupId() const { return groupId_; }
    std::string Name() const override { return name_; }
    void SetName(const std::string& name) { name_ = name; }
    const std::string& Text() const { return text_; }
    void SetText(const std::string& text) { text_ = text; }
    const std::string& Remarks() const { return remarks_; }
    void SetRemarks(const std::string& remarks) { remarks_ = remarks; }
    bool Frozen() const { return frozen_; }
    void SetFrozen(bool frozen) { frozen_ = frozen; }
    // Whether the game's file holds the map: set once the game has been read from its file
    // or written to it; a map added since is not in the file.
    bool InGameFile() const { return inGameFile_; }
    void SetInGameFile(bool inGameFile) { inGameFile_ = inGameFile; }

    // Takes a lock. The first lock of a swapped-out map reads its cache file back.
    void AquireLock();
    // Gives a lock back. The last one writes the cache file and drops the units; when the
    // file cannot be written the units simply stay in memory.
    void ReleaseLock();
    std::int32_t LockCount() const { return lockCount_; }
    // Set at the first swap-out, never cleared.
    bool SwappedOut() const { return swappedOut_; }
    const std::string& CacheFile() const { return cacheFile_; }

    // The lists while the map is locked; empty references otherwise.
    std::shared_ptr<CVector<CUnit>> Units() const;
    std::shared_ptr<CUnit> UnitById(std::string_view id) const;
    std::shared_ptr<CVector<CArrow>> Arrows() const;
    std::shared_ptr<CArrow> ArrowById(std::string_view id) const;

    // Writes the map record (version 1). A swapped-out map copies its units and arrows from
    // its cache file; a locked map or one whose units are in memory writes them as they are,
    // so that a save writes no cache file.
    void SaveTo(COutputStream& stream);
    // The bytes SaveTo writes at most, found without writing them or reading the cache file.
    std::int64_t RecordLength() const;
    // The memory the map keeps once its game is read back from a game file
    // (CGameFootprint), found without reading the cache file: its name and texts, and its
    // units and arrows when it is the map shown, the newest of its group.
    std::int64_t OpenBytes(bool shown) const;
    // What its units and arrows take in memory while it is the map shown.
    std::int64_t ShownBytes() const;
    // What a unit or an arrow adds to the game once a map holds it: its entry in the map
    // record, and its memory while the map is the one shown.
    static CGameSize GrowthOf(const CUnit& unit);
    static CGameSize GrowthOf(const CArrow& arrow);

    // Reads a map record straight into the lists, without a lock: the map keeps the units
    // in memory until it is first locked and released. Each unit's token is found by the
    // table's rule and taken from the module's tokens, which the table lists in order. A
    // malformed record raises a RuntimeError and leaves the map as it was.
    void RestoreFrom(CInputStream& stream, const CVector<IToken>& tokens, const CRecordTokens& table);
    // A map just read that its group does not show goes to its cache file at once, so that
    // an open keeps in memory what play does. A map that holds no unit and no arrow, or
    // whose cache file cannot be written, stays as it is.
    void Shelve();

    std::string UniqueId() const override { return id_; }

private:
    template <class T>
    std::shared_ptr<T> FindById(const std::shared_ptr<CVector<T>>& list, std::string_view id, const char* member,
                                const char* kind) const;
    // The map record is its head, then its units and arrows (as the cache file holds them too).
    void WriteHead(COutputStream& stream) const;
    void WriteUnitsAndArrows(COutputStream& stream, const char* source) const;
    // Who reads the cache file: a lock, or a save that copies it.
    enum class CacheReader { Lock, Save };
    // The cache file's bytes when it holds exactly what was written to it; otherwise the map
    // comes back empty and there are none.
    std::optional<std::vector<std::uint8_t>> ReadCacheFile(CacheReader reader);
    bool SaveToCache();
    // Writes the units and arrows to the cache file and drops them; false, keeping them, when
    // the file cannot be written.
    bool SwapOut();
    void RestoreFromCache();
    // Makes the units and arrows anew from the cache file's bytes; raises a RuntimeError when
    // the bytes do not hold them.
    void ReadCacheRecord(std::vector<std::uint8_t> bytes);
    // Drops the units and arrows that the damaged cache file held, and whatever stands in the
    // file's place, and reports the loss when the file held any unit or arrow.
    void ComeBackEmpty(CMapLoss::Cause cause, const char* damage, CacheReader reader);
    void DropUnits();
    // What the units and arrows take in memory while the map holds them.
    std::int64_t ItemBytes() const;

    std::string id_;
    std::string groupId_;
    std::string name_;
    std::string remarks_;
    std::shared_ptr<CVector<CUnit>> units_;
    std::shared_ptr<CVector<CArrow>> arrows_;
    std::int32_t lockCount_ = 0;
    bool frozen_ = false;
    bool inGameFile_ = false;
    std::string text_;
    std::string cacheFile_;
    bool swappedOut_ = false;
    // The units live in memory (not only in the cache file).
    bool resident_ = true;
    // What the cache file must hold: its length and checksum, where the units and arrows in
    // the record's layout begin, and unit by unit the tokens of the units it was written
    // from. The file names tokens by index and id only; these are the very tokens.
    std::int64_t cacheLength_ = 0;
    std::int64_t cacheRecordOffset_ = 0;
    // What the units and arrows in the cache file take in memory (CGameFootprint).
    std::int64_t cacheItemBytes_ = 0;
    std::int32_t cacheArrowCount_ = 0;
    std::uint32_t cacheChecksum_ = 0;
    std::vector<std::shared_ptr<IToken>> cacheTokens_;
};
