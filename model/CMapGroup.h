#pragma once
// One group of maps of a game, oldest first, with its active map. Each group holds one
// lock on its active map, so that map stays in memory while the group shows it.
#include "core/CGameLimits.h"
#include "core/CVector.h"
#include "core/IHasUniqueId.h"

#include <memory>
#include <string>

class CInputStream;
class CMap;
class COutputStream;
class CRecordTokens;
class IToken;

class CMapGroup final : public IHasUniqueId {
public:
    CMapGroup();
    ~CMapGroup() override;
    CMapGroup(const CMapGroup&) = delete;
    CMapGroup& operator=(const CMapGroup&) = delete;

    void Constructor(const std::string& id);

    const std::string& Id() const { return id_; }
    bool Frozen() const { return frozen_; }
    void SetFrozen(bool frozen) { frozen_ = frozen; }
    std::shared_ptr<CMap> ActiveMap() const { return activeMap_; }
    std::shared_ptr<CMap> MapById(const std::string& id) const;
    // Makes the map active: it takes the group's lock, the old active map gives it back.
    void SwitchTo(const std::shared_ptr<CMap>& map);
    // The map list itself: callers add and remove maps through it.
    CVector<CMap>& Maps() { return *maps_; }
    const CVector<CMap>& Maps() const { return *maps_; }

    // Writes the group record (version 1); the group id belongs to the game record.
    void SaveTo(COutputStream& stream) const;
    // What the group adds to its game as the limits count it, in one pass over its maps: its
    // entry in the game record (its id and the bytes SaveTo writes at most, found without
    // writing them or reading a cache file), and the memory it keeps once its game is read
    // back from a game file, where its newest map is the one shown (CGameFootprint).
    CGameSize Size() const;
    // What a new group with that id adds to the game, holding the map as its one shown.
    static CGameSize GrowthOf(const std::string& id, const CMap& shown);
    // Reads a group record into new maps and makes the last one active; each but the last
    // goes to its cache file once read. A malformed record raises a RuntimeError and leaves
    // the group as it was.
    void RestoreFrom(CInputStream& stream, const CVector<IToken>& tokens, const CRecordTokens& table);

    std::string UniqueId() const override { return id_; }

private:
    std::string id_;
    std::unique_ptr<CVector<CMap>> maps_;
    std::shared_ptr<CMap> activeMap_;
    bool frozen_ = false;
};
