/*
 * Runs and takes back the drag of one arrow end. Each run finds the arrow's parts on its map from
 * the handle reference, records where both ends are now, puts the ends at their targets and
 * reports what moved. Execute works out the targets only on its first run, so a Redo reuses them,
 * while Reverse puts back the ends recorded by the latest Execute. CanChain and Chain merge later
 * steps of the same drag into this entry: Chain copies the newer step's target for the end it
 * dragged and counts the merge, so that Reverse also takes back the changes those steps counted.
 */
#include "actions/CActionMoveArrow.h"

#include "actions/CActionRun.h"
#include "actions/CArrowParts.h"
#include "actions/CHandlePlacement.h"
#include "model/CArrow.h"
#include "model/CGameEventMgr.h"
#include "model/CMap.h"
#include "model/IToken.h"

void CActionMoveArrow::Execute(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Execute", "CActionMoveArrow");
    const auto map = run.ActivateMap(MapId);
    const auto parts = CArrowParts::Locate(run, *map, Data);
    // Recorded on every run, Redo included, so Reverse always returns to the ends as they were
    // just before the latest Execute.
    oldHead_ = parts.HeadEnd();
    oldTail_ = parts.TailEnd();
    // The targets are fixed by the first run (and then only by Chain): a Redo puts the ends
    // where the drag left them.
    if (!endsComputed_) {
        // The dragged handle decides which end gets the computed point; the other end keeps its
        // current place as its target.
        const bool headDragged = UnitId == parts.Head()->Id();
        if (!headDragged && UnitId != parts.Tail()->Id()) {
            // Decline throws CActionDeclined, so the action stops before any end moves.
            run.Decline("The unit " + UnitId + " is no handle of the arrow " + parts.Arrow()->Id());
        }
        const auto& token = (headDragged ? parts.Head() : parts.Tail())->Token();
        if (!token) {
            // Refuse throws, so nothing has been placed or counted when this happens.
            run.Refuse("The dragged handle has no token");
        }
        const CMapPoint end = CHandlePlacement::EndOf(*token, {DestX, DestY});
        newHead_ = headDragged ? end : oldHead_;
        newTail_ = headDragged ? oldTail_ : end;
        endsComputed_ = true;
    }
    // PlaceEnds compares each target with the current end, so an end already at its target is left
    // alone.
    const auto moved = PlaceEnds(run, parts, newHead_, newTail_);
    // A step that leaves the arrow as it is counts as a change all the same.
    run.AddChanges(1);
    NotifyMoved(run, parts, moved);
}

void CActionMoveArrow::Reverse(const CActionContext& context)
{
    CActionRun run(context, *this, "IAction_Reverse", "CActionMoveArrow");
    const auto map = run.ActivateMap(MapId);
    const auto parts = CArrowParts::Locate(run, *map, Data);
    const auto moved = PlaceEnds(run, parts, oldHead_, oldTail_);
    // One change for this entry's own step, then one for each step merged into it by Chain.
    run.TakeBackChanges(1);
    run.TakeBackChanges(chainCount_.TakeAll());
    NotifyMoved(run, parts, moved);
}

bool CActionMoveArrow::CanChain(const IAction& action) const
{
    const auto* other = dynamic_cast<const CActionMoveArrow*>(&action);
    if (other == nullptr || other->MapId != MapId) {
        return false;
    }
    // Both references must parse and name the same ids; an unparsable reference never merges.
    const auto mine = CHandleReference::Parse(Data);
    const auto theirs = CHandleReference::Parse(other->Data);
    return mine && theirs && mine->Ids() == theirs->Ids();
}

void CActionMoveArrow::Chain(const IAction& action)
{
    const auto* other = dynamic_cast<const CActionMoveArrow*>(&action);
    const auto reference = CHandleReference::Parse(Data);
    if (other == nullptr || !reference) {
        return;
    }
    // The newer move has run, so its own targets are worked out already.
    if (other->UnitId == reference->HeadId()) {
        newHead_ = other->newHead_;
    } else if (other->UnitId == reference->TailId()) {
        newTail_ = other->newTail_;
    }
    // Counted so that Reverse takes back the change each merged step added.
    chainCount_.Add();
}

CActionMoveArrow::EndsMoved CActionMoveArrow::PlaceEnds(const CActionRun& run, const CArrowParts& parts,
                                                        const CMapPoint& head, const CMapPoint& tail)
{
    const CHandlePlacement placement(run);
    // For example, a head drag on a Redo leaves the tail at its target, so moved.tail is false and
    // only the head is placed.
    const EndsMoved moved{parts.HeadEnd() != head, parts.TailEnd() != tail};
    if (moved.head) {
        parts.PlaceHead(head, placement);
    }
    if (moved.tail) {
        parts.PlaceTail(tail, placement);
    }
    return moved;
}

void CActionMoveArrow::NotifyMoved(CActionRun& run, const CArrowParts& parts, const EndsMoved& moved)
{
    // Nothing is reported when neither end moved, though Execute has already counted the change.
    if (!moved.head && !moved.tail) {
        return;
    }
    auto& events = run.Events();
    if (moved.head) {
        events.NotifyOfUnitEdit(parts.Head()->Id(), run.Source());
    }
    if (moved.tail) {
        events.NotifyOfUnitEdit(parts.Tail()->Id(), run.Source());
    }
    // The arrow is reported after the handles that moved with it.
    events.NotifyOfArrowEdit(parts.Arrow()->Id(), run.Source());
}
