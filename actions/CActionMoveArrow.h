#pragma once
// Moves one end of an arrow to where the user dragged its handle. A drag gives one action
// per step; the history merges the steps of one arrow into the first, so that Undo puts the
// arrow back where it was before the drag and Redo where the drag ended.
#include "actions/CActionBase.h"
#include "actions/CChainCount.h"
#include "actions/CMapPoint.h"

#include <cstdint>
#include <string>

class CActionRun;
class CArrowParts;

class CActionMoveArrow final : public CActionBase {
public:
    // The handle reference of the dragged handle.
    std::string Data;
    std::string MapId;
    // The dragged handle, and the new top-left corner of its picture.
    std::string UnitId;
    std::int32_t DestX = 0;
    std::int32_t DestY = 0;

    std::string Caption() const override { return "Move Arrow"; }
    // A reference that names no arrow on the map, or a dragged unit that is none of its
    // handles, makes the action do nothing.
    void Execute() override;
    void Reverse() override;
    // A move of either end of the same arrow on the same map: maps copied from one another
    // share their arrows' ids.
    bool CanChain(const IAction& action) const override;
    // Takes over the end that the newer move dragged; the other end stays where this entry
    // puts it.
    void Chain(const IAction& action) override;

private:
    struct EndsMoved {
        bool head = false;
        bool tail = false;
    };

    // Puts each end of the arrow that is elsewhere at its point, with its handle.
    static EndsMoved PlaceEnds(const CActionRun& run, const CArrowParts& parts, const CMapPoint& head,
                               const CMapPoint& tail);
    // Reports the handles of the ends that moved, then the arrow.
    static void NotifyMoved(CActionRun& run, const CArrowParts& parts, const EndsMoved& moved);

    bool endsComputed_ = false;
    CMapPoint oldHead_;
    CMapPoint oldTail_;
    CMapPoint newHead_;
    CMapPoint newTail_;
    CChainCount chainCount_;
};
