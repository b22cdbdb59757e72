/*
 * Finds and changes the three objects of one arrow together. Locate turns a handle's Data into a
 * reference, then looks up the head, the tail and the arrow by id on the map, declining when
 * either step misses. The other members write, remove, re-add or report all three as a unit. Each
 * of these works in the order head, tail, arrow.
 */
#include "actions/CArrowParts.h"

#include "actions/CActionRun.h"
#include "actions/CHandlePlacement.h"
#include "model/CArrow.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/CUnit.h"

CArrowParts::CArrowParts(std::shared_ptr<CUnit> head, std::shared_ptr<CUnit> tail, std::shared_ptr<CArrow> arrow)
    : head_(std::move(head)), tail_(std::move(tail)), arrow_(std::move(arrow))
{
}

CArrowParts CArrowParts::Locate(const CActionRun& run, const CMap& map, const std::string& data)
{
    // Decline does not return, so past this check the reference is always set.
    const auto reference = CHandleReference::Parse(data);
    if (!reference) {
        run.Decline("The arrow handle's data is no handle reference: \"" + data + "\"");
    }
    // Find also checks that each handle's Data is of its own kind and carries the same three ids.
    // A handle whose Data names a different arrow is declined here as well.
    auto parts = Find(
        *reference, [&map](std::string_view id) { return map.UnitById(id); },
        [&map](std::string_view id) { return map.ArrowById(id); });
    if (!parts) {
        run.Decline("The map holds no arrow " + std::string(reference->ArrowId()) + " with both its handles");
    }
    return *std::move(parts);
}

CMapPoint CArrowParts::HeadEnd() const
{
    return {arrow_->HeadX(), arrow_->HeadY()};
}

CMapPoint CArrowParts::TailEnd() const
{
    return {arrow_->TailX(), arrow_->TailY()};
}

void CArrowParts::PlaceHead(const CMapPoint& end, const CHandlePlacement& placement) const
{
    // The arrow's end is written before the handle is centred, so HeadEnd already reports the new
    // point.
    arrow_->SetHeadX(end.x);
    arrow_->SetHeadY(end.y);
    placement.Centre(*head_, end);
}

void CArrowParts::PlaceTail(const CMapPoint& end, const CHandlePlacement& placement) const
{
    arrow_->SetTailX(end.x);
    arrow_->SetTailY(end.y);
    placement.Centre(*tail_, end);
}

void CArrowParts::RemoveFrom(CMap& map) const
{
    map.Units()->RemoveItem(head_);
    map.Units()->RemoveItem(tail_);
    map.Arrows()->RemoveItem(arrow_);
}

void CArrowParts::AddTo(CMap& map) const
{
    map.Units()->AddItem(head_);
    map.Units()->AddItem(tail_);
    map.Arrows()->AddItem(arrow_);
}

void CArrowParts::NotifyDeleted(CGameEventMgr& events, const CEventSource& source) const
{
    // The handles' ids are taken from the objects themselves, and the arrow is reported last.
    events.NotifyOfUnitDelete(head_->Id(), source);
    events.NotifyOfUnitDelete(tail_->Id(), source);
    events.NotifyOfArrowDelete(arrow_->Id(), source);
}

void CArrowParts::NotifyAdded(CGameEventMgr& events, const CEventSource& source) const
{
    events.NotifyOfUnitAdd(head_->Id(), source);
    events.NotifyOfUnitAdd(tail_->Id(), source);
    events.NotifyOfArrowAdd(arrow_->Id(), source);
}
