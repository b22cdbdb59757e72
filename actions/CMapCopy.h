#pragma once
// The copying of a group's last map into the map that Add Map starts: the same units and
// arrows in the same order, moved marks included. Arrows, and the units of tokens that keep
// their ids (the arrow handles), keep them, so handle references stay valid in the copy;
// every other unit gets a new id, the same one each time the same unit is copied again (a
// Redo), so that later entries of the history still find it.
#include <memory>
#include <string>
#include <unordered_map>

class CMap;
class CMapGroup;
class CUnit;
class CIdMaker;

class CMapCopy {
public:
    // The map a new map of the group starts from: its last, whichever map is shown.
    static std::shared_ptr<CMap> SourceOf(const CMapGroup& group);

    // A new map with the ids, name and remarks that holds copies of the source's units and
    // arrows; its text is empty and it is not protected. A source that comes back empty
    // from a damaged cache file gives an empty copy, which the action drops as it stops
    // (CActionRun::StopIfMapLost).
    std::shared_ptr<CMap> Make(const std::shared_ptr<CMap>& source, const std::string& mapId,
                               const std::string& groupId, const std::string& name, const std::string& remarks,
                               const CIdMaker& ids);

private:
    std::string CopyIdOf(const CUnit& unit, const CIdMaker& ids);

    // The copy's id of each source unit that does not keep its own, by the source unit's id:
    // a table by position would give ids to the wrong units once the order has changed.
    std::unordered_map<std::string, std::string> unitIds_;
};
