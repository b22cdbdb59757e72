#pragma once
// The three objects of one arrow on a map: its head handle, its tail handle and the arrow
// itself, as a handle reference names them. They are looked up by id whenever an action
// runs, since a map read back from its cache file holds new objects under the same ids.
#include "actions/CHandleReference.h"
#include "actions/CMapPoint.h"
#include "model/CUnit.h"

#include <memory>
#include <optional>
#include <string>

class CActionRun;
class CArrow;
class CEventSource;
class CGameEventMgr;
class CHandlePlacement;
class CMap;

class CArrowParts {
public:
    CArrowParts(std::shared_ptr<CUnit> head, std::shared_ptr<CUnit> tail, std::shared_ptr<CArrow> arrow);

    // The arrow's objects, found through the two lookups by id; empty unless all three are
    // there and each handle carries the reference of its own kind.
    template <class UnitById, class ArrowById>
    static std::optional<CArrowParts> Find(const CHandleReference& reference, const UnitById& unitById,
                                           const ArrowById& arrowById);
    // The objects of the arrow that the handle reference in data names on the locked map.
    // Declined through the run (CActionDeclined) when data is no handle reference or names
    // no arrow there: it comes from a game file.
    static CArrowParts Locate(const CActionRun& run, const CMap& map, const std::string& data);

    const std::shared_ptr<CUnit>& Head() const { return head_; }
    const std::shared_ptr<CUnit>& Tail() const { return tail_; }
    const std::shared_ptr<CArrow>& Arrow() const { return arrow_; }

    CMapPoint HeadEnd() const;
    CMapPoint TailEnd() const;
    // Puts the arrow's end at the point and centres its handle on it.
    void PlaceHead(const CMapPoint& end, const CHandlePlacement& placement) const;
    void PlaceTail(const CMapPoint& end, const CHandlePlacement& placement) const;

    // Takes the three off the map's lists; they must be those very objects of the map.
    void RemoveFrom(CMap& map) const;
    // Puts them back at the end of the map's lists: the head handle, the tail handle, and
    // the arrow.
    void AddTo(CMap& map) const;
    // Reports them deleted or added in that order, with the source.
    void NotifyDeleted(CGameEventMgr& events, const CEventSource& source) const;
    void NotifyAdded(CGameEventMgr& events, const CEventSource& source) const;

private:
    std::shared_ptr<CUnit> head_;
    std::shared_ptr<CUnit> tail_;
    std::shared_ptr<CArrow> arrow_;
};

template <class UnitById, class ArrowById>
std::optional<CArrowParts> CArrowParts::Find(const CHandleReference& reference, const UnitById& unitById,
                                             const ArrowById& arrowById)
{
    std::shared_ptr<CUnit> head = unitById(reference.HeadId());
    std::shared_ptr<CUnit> tail = unitById(reference.TailId());
    std::shared_ptr<CArrow> arrow = arrowById(reference.ArrowId());
    if (!head || !tail || !arrow || !reference.IsHeadData(head->Data()) || !reference.IsTailData(tail->Data())) {
        return std::nullopt;
    }
    return CArrowParts(std::move(head), std::move(tail), std::move(arrow));
}
